// The shipped encrypted story: it decrypts with the game's key to exactly the story source, holds
// every chapter label once, and every chapter plays on the story screen from its label to its
// "#stop" without an error, with all its pictures.
#include <sstream>

#include "draw/screen_common.h"
#include "game/game_data.h"
#include "script/story.h"
#include "shell/main_form.h"
#include "support/assertion.h"
#include "support/encrypted_text.h"
#include "tests/common/story_screen_test.h"
#include "texts.h"

namespace wf::test {
namespace {

class ShippedStory : public StoryScreenTest {
 protected:
  ShippedStory() : StoryScreenTest(true) {}
};

std::vector<std::string> SourceLines() {
  std::istringstream source(
      ReadFile(std::filesystem::path(WF_SOURCE_DIR) / "content" / "story" / "story.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(source, line);) lines.push_back(Sj(line));
  return lines;
}

TEST_F(ShippedStory, DecryptsToTheSource) {
  std::vector<std::string> lines(EncryptedText::kFileLineCapacity);
  int count = 0;
  ASSERT_EQ(EncryptedText::ReadLines(txt::kStoryPath, kStoryKey, lines, count), txt::kSuccess);
  lines.resize(static_cast<std::size_t>(count));
  const std::vector<std::string> source = SourceLines();
  ASSERT_GT(source.size(), 100u);
  EXPECT_EQ(lines, source) << "rerun: wordfell-kit story encrypt content/story/story.txt "
                              "data/dat/story.c.txt";
}

TEST_F(ShippedStory, EveryChapterPlaysFromItsLabelToItsStop) {
  OpenStory();
  ASSERT_GT(Story->LineCount, 100);
  for (int stage = 1; stage <= 26; ++stage) {
    const std::string label = StoryLabelOf(stage);
    SCOPED_TRACE(label);
    int holding = 0;
    for (int i = 0; i < Story->LineCount; ++i) holding += Story->Lines[i] == label;
    EXPECT_EQ(holding, 1);

    CurrentGame.Stage = static_cast<std::uint8_t>(stage);
    CurrentGame.ScreenState = Screen::kStory;
    int pages_with_text = 0;
    try {
      StartStageStory(stage);
      std::string result;
      for (int click = 0; click < 100 && !Story->Stopped; ++click) {
        SetStoryLines(6);
        StoryLineCount = 0;
        Story->Step(result);
        ASSERT_EQ(result, txt::kSuccess) << ToUtf8(result);
        pages_with_text += StoryLineCount > 0;
        RepaintScreen();
      }
    } catch (const PictureError& error) {
      ADD_FAILURE() << error.what();
    } catch (const AssertionError& error) {
      ADD_FAILURE() << error.what();
    }
    ASSERT_TRUE(Story->Stopped);
    // Stopped by the chapter's own "#stop", not by the end of the file.
    ASSERT_GT(Story->LinePos, 0);
    EXPECT_LT(Story->LinePos, Story->LineCount);
    EXPECT_EQ(Story->Lines[Story->LinePos - 1], "#stop");
    EXPECT_GE(pages_with_text, 2);
    Story->Resume();
  }
  EXPECT_TRUE(platform_.Messages().empty());
}

}  // namespace
}  // namespace wf::test
