// Helpers of the vocabulary game's tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/word_tables.h"
#include "platform/common/file_layout.h"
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
  EXPECT_EQ(ToUtf8(box.Text), ToUtf8(text));
  EXPECT_EQ(ToUtf8(box.Caption), ToUtf8(caption));
  EXPECT_EQ(box.Buttons, MessageButtons::kOk);
  EXPECT_TRUE(platform.Terminating());
  EXPECT_NE(program.ExitStatus(), 0);
}

// A run of the program over the files on disk up to the title's click, where the game starts:
// the words, then the save or a new game. Each call is a new run (a new program on the same
// platform); the boxes it shows are answered as queued, else OK / No. The fixture's own
// program is not used.
class ProgramRunTest : public HeadlessTest {
 protected:
  // The title picture the start needs, as a tiny grey picture under folder.
  static void WriteTitlePicture(const std::filesystem::path& folder) {
    WriteBmp(folder / RelativeHostPath(txt::kTitlePicturePath), 4, 3,
             std::vector<std::uint8_t>(36, 90));
  }

  Program& StartAndClickTitle() {
    Platform_.ClearTermination();
    Platform_.ClearRecordings();
    Run_ = std::make_unique<Program>();
    Run_->Start();
    Platform_.QueueClick(2, 2);
    Settle();
    return *Run_;
  }
  // The close of the running program: its save boxes, then its end.
  void Close() {
    Platform_.QueueClose();
    Settle();
  }
  const GameData& Record() const { return Run_->CurrentGame().Record; }
  const Game& RunGame() const { return Run_->CurrentGame(); }
  GameData& Record() { return Run_->CurrentGame().Record; }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& box : Platform_.Messages()) texts.push_back(ToUtf8(box.Text));
    return texts;
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const auto& box : Platform_.Messages()) captions.push_back(ToUtf8(box.Caption));
    return captions;
  }

  std::unique_ptr<Program> Run_;

 private:
  void Settle() { RunUntilIdle(*Run_, 100); }
};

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
