// Helpers of the vocabulary game's tests.
#pragma once

#include <string>

#include "game/word_tables.h"
#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {

// The one failure a start-up error reports.
inline void ExpectLoadFailure(const LoadReport& report, const std::string& text,
                              const std::string& caption) {
  EXPECT_TRUE(report.Failed);
  EXPECT_EQ(ToUtf8(report.Message), ToUtf8(text));
  EXPECT_EQ(ToUtf8(report.Caption), ToUtf8(caption));
}

// The one box a fatal start-up error shows in the program, and its effects.
inline void ExpectOneFatalBox(const HeadlessPlatform& platform, const Program& program,
                              const std::string& text, const std::string& caption) {
  ASSERT_EQ(platform.Messages().size(), 1u);
  const auto& box = platform.Messages()[0];
  EXPECT_EQ(ToUtf8(box.text), ToUtf8(text));
  EXPECT_EQ(ToUtf8(box.caption), ToUtf8(caption));
  EXPECT_EQ(box.buttons, MessageButtons::kOk);
  EXPECT_TRUE(platform.Terminating());
  EXPECT_NE(program.ExitStatus(), 0);
}

inline std::string LoadErrorCaption(std::string_view file) {
  return std::string(file) + std::string(txt::kLoadErrorCaptionSuffix);
}

inline std::string BadLineMessage(const std::string& line) {
  return std::string(txt::kBadLineEnd) + line;
}

// Every error of a merged file load tells the player to delete the file so that it is built
// again.
inline std::string WithMergedFileAdvice(const std::string& message) {
  return message + "\r\n" + std::string(txt::kMergedFileAdvice);
}

}  // namespace wf::test
