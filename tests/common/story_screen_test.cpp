#include "tests/common/story_screen_test.h"

#include <filesystem>

#include "draw/screen_common.h"
#include "script/story.h"
#include "support/encrypted_text_writer.h"
#include "texts.h"

namespace wf::test {

StoryScreenTest::StoryScreenTest(bool with_shipped_story) {
  const std::filesystem::path shipped = std::filesystem::path(WF_SOURCE_DIR) / "data" / "dat";
  std::filesystem::create_directory("dat");
  for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
    if (entry.path().filename() == "story.c.txt" && !with_shipped_story) continue;
    std::filesystem::create_symlink(entry.path(), "dat" / entry.path().filename());
  }
  Program_->OpenStory();
}

StoryScreenTest::~StoryScreenTest() = default;

void StoryScreenTest::OpenStoryOf(const std::vector<std::string>& utf8_lines) {
  std::vector<std::string> lines;
  for (const std::string& line : utf8_lines) lines.push_back(Sj(line));
  ASSERT_EQ(EncryptedTextWriter::WriteLines(txt::kStoryPath, kStoryKey, lines), txt::kSuccess);
  Program_->OpenStory();
  ASSERT_EQ(Program_->CurrentStory().Script.LineCount, static_cast<int>(lines.size()) + 1);
}

}  // namespace wf::test
