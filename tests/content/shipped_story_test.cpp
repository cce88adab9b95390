// The shipped encrypted story: it decrypts with the game's key to exactly the story source, holds
// every chapter label once, and every chapter plays on the story screen from its label to its
// "#stop" without an error, with all its pictures.
#include <sstream>

#include "draw/screen_common.h"
#include "game/game_data.h"
#include "script/story.h"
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
  const Story& story = Program_->CurrentStory();
  const ScriptEngine& script = story.Script;
  ASSERT_GT(script.LineCount, 100);
  for (int stage = 1; stage <= 26; ++stage) {
    const std::string label = Story::LabelOf(stage);
    SCOPED_TRACE(label);
    int holding = 0;
    for (int i = 0; i < script.LineCount; ++i) holding += script.Lines[i] == label;
    EXPECT_EQ(holding, 1);

    // The story screen as the stage clear's click opens it, then clicks beside the close button
    // (a picture that does not load is reported in a box).
    CurrentGame_.Stage = static_cast<std::uint8_t>(stage);
    int pages_with_text = 0;
    try {
      Program_->ShowScreen(Screen::kStory);
      for (int click = 0; click < 100; ++click) {
        pages_with_text += !story.Page.Lines.empty();
        if (story.AtChapterEnd()) break;
        Program_->OnMouseDown(MouseButton::kLeft, 300, 200);
      }
    } catch (const PictureError& error) {
      ADD_FAILURE() << error.what();
    }
    ASSERT_TRUE(story.AtChapterEnd());
    // Stopped by the chapter's own "#stop", not by a failing command or the end of the file.
    ASSERT_GT(script.LinePos, 0);
    EXPECT_LT(script.LinePos, script.LineCount);
    EXPECT_EQ(script.Lines[script.LinePos - 1], "#stop");
    EXPECT_GE(pages_with_text, 2);
    ASSERT_TRUE(Platform_.Messages().empty()) << ToUtf8(Platform_.Messages()[0].Text);

    // The close button ends the chapter on the stage select.
    Program_->OnMouseDown(MouseButton::kLeft, StoryCloseRect.Left + 5, StoryCloseRect.Top + 5);
    EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kStageSelect);
    EXPECT_FALSE(story.AtChapterEnd());
  }
}

}  // namespace
}  // namespace wf::test
