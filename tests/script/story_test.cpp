// The story screen: chapter jumps, pages, the four story commands, the close button and the
// line layout of the text area.
#include "script/story.h"

#include <utility>

#include "draw/screen_common.h"
#include "draw/story_view.h"
#include "game/game_data.h"
#include "shell/main_form.h"
#include "support/assertion.h"
#include "tests/common/story_screen_test.h"
#include "texts.h"

namespace wf::test {
namespace {

class StoryScreen : public StoryScreenTest {};

Pixel At(int x, int y) {
  return MainBitmap->Pixels[y][x];
}
bool Black(Pixel p) {
  return SamePixel(p, PixelBlack);
}
bool White(Pixel p) {
  return SamePixel(p, PixelWhite);
}

// First and last row of the text area with a pixel that is not black; {-1, -1} when none.
std::pair<int, int> InkRows() {
  std::pair<int, int> rows{-1, -1};
  for (int y = StoryTextRect.Top; y < StoryTextRect.Bottom; ++y) {
    for (int x = 0; x < 600; ++x) {
      if (Black(At(x, y))) continue;
      if (rows.first < 0) rows.first = y;
      rows.second = y;
      break;
    }
  }
  return rows;
}

// The close button's own pixels are on MainBitmap at StoryCloseRect (mouse elsewhere).
bool CloseButtonShown() {
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      if (!SamePixel(At(570 + x, 10 + y), CloseButtonBitmap->Pixels[y][x])) return false;
    }
  }
  return true;
}

void WriteSolidBmp(const char* name, int width, int height, Pixel colour) {
  std::vector<std::uint8_t> bgr;
  for (int i = 0; i < width * height; ++i)
    bgr.insert(bgr.end(), {colour.Blue, colour.Green, colour.Red});
  WriteBmp(std::filesystem::path("dat") / name, width, height, bgr);
}

void Click(int x, int y) {
  TrackMouse(x, y);
  DispatchClick();
}

TEST_F(StoryScreen, EnteringTheStoryJumpsToTheStagesChapter) {
  OpenStoryOf({"@Stage6", "#Title six", "six", "", "#stop", "@Stage7", "#Title seven", "seven a",
               "seven b", "", "next page", "", "#stop"});
  MainBitmap->Fill(PixelRed);
  CurrentGame.Stage = 7;
  SetScreenState(Screen::kStory);
  EXPECT_EQ(platform_.Caption(), "seven");
  EXPECT_TRUE(White(At(300, 150)));
  EXPECT_TRUE(White(At(5, 295)));
  EXPECT_TRUE(CloseButtonShown());
  EXPECT_TRUE(Black(At(590, 440)));
  EXPECT_EQ(StoryLineCount, 2);
  const auto [top, bottom] = InkRows();
  EXPECT_GE(top, 312);
  EXPECT_LT(bottom, 333 + 21);
  // The page reached the window.
  const Rgb shown = platform_.WindowPixel(300, 150);
  EXPECT_EQ(shown.red + shown.green + shown.blue, 3 * 255);

  Click(100, 100);
  EXPECT_EQ(StoryLineCount, 1);
  Click(100, 100);
  EXPECT_TRUE(Story->Stopped);
  EXPECT_EQ(platform_.Caption(), "seven");
}

TEST_F(StoryScreen, AnEightLinePageIsShownAsSixThenTwo) {
  OpenStoryOf({"@Stage1", "1", "2", "3", "4", "5", "6", "7", "8", "", "#stop"});
  CurrentGame.Stage = 1;
  SetScreenState(Screen::kStory);
  EXPECT_EQ(StoryLineCount, 6);
  EXPECT_GE(InkRows().second, 417);
  Click(10, 10);
  EXPECT_EQ(StoryLineCount, 2);
  EXPECT_LT(InkRows().second, 354);
  EXPECT_FALSE(Story->Stopped);
  Click(10, 10);
  EXPECT_TRUE(Story->Stopped);
  EXPECT_EQ(StoryLineCount, 2);  // the last page stays
}

TEST_F(StoryScreen, TitleWithoutParameterAndClosingRestoreTheCaption) {
  OpenStoryOf(
      {"@Stage1", "#title other", "a", "", "#TITLE", "b", "", "#Title again", "c", "", "#stop"});
  CurrentGame.Stage = 1;
  SetScreenState(Screen::kStory);
  EXPECT_EQ(platform_.Caption(), "other");
  Click(10, 10);
  EXPECT_EQ(platform_.Caption(), "Wordfell");
  Click(10, 10);
  EXPECT_EQ(platform_.Caption(), "again");
  Click(575, 15);
  EXPECT_EQ(platform_.Caption(), "Wordfell");
  EXPECT_EQ(CurrentGame.ScreenState, Screen::kStageSelect);
}

TEST_F(StoryScreen, ImageCommandShowsAndClearsThePicture) {
  WriteSolidBmp("small.bmp", 100, 50, PixelRed);
  WriteSolidBmp("big.bmp", 600, 450, PixelYellow);
  OpenStoryOf(
      {"@Stage1", "#Image small.bmp", "a", "", "#image", "b", "", "#Image big.bmp", "", "#stop"});
  CurrentGame.Stage = 1;
  SetScreenState(Screen::kStory);
  EXPECT_TRUE(SamePixel(At(5, 5), PixelRed));
  EXPECT_TRUE(SamePixel(At(99, 49), PixelRed));
  EXPECT_TRUE(White(At(100, 50)));  // the rest of the picture area keeps the white clearing
  EXPECT_TRUE(CloseButtonShown());
  Click(10, 10);
  EXPECT_TRUE(White(At(5, 5)));
  EXPECT_TRUE(CloseButtonShown());
  // A larger picture is drawn in full, over the text area too (no text follows it here).
  Click(10, 10);
  EXPECT_TRUE(SamePixel(At(300, 440), PixelYellow));
  EXPECT_TRUE(CloseButtonShown());
}

TEST_F(StoryScreen, AMissingPictureRaisesAndTheStoryGoesOn) {
  OpenStoryOf({"@Stage1", "a", "", "#Image none.bmp", "b", "", "#stop"});
  CurrentGame.Stage = 1;
  SetScreenState(Screen::kStory);
  EXPECT_THROW(NextStoryPage(), PictureError);
  // The next click goes on after the "#Image" line.
  NextStoryPage();
  EXPECT_EQ(StoryLineCount, 1);
  EXPECT_FALSE(Story->Stopped);
  NextStoryPage();
  EXPECT_TRUE(Story->Stopped);
}

// Story pictures and sounds come from the data folder only: a name leading out of it stops the
// chapter like any failing command, and nothing outside is opened or played.
TEST_F(StoryScreen, PictureAndSoundNamesStayInsideTheDataFolder) {
  std::filesystem::create_directories("dat/sub");
  WriteSolidBmp("sub/inside.bmp", 10, 10, PixelRed);
  WriteSolidBmp("../outside.bmp", 10, 10, PixelRed);
  for (const std::string bad :
       {"../outside.bmp", "..\\outside.bmp", "sub\\..\\..\\outside.bmp", "/etc/passwd",
        "\\outside.bmp", "C:\\outside.bmp", "sub\\\\inside.bmp", "sub\\"}) {
    for (const char* command : {"#Image ", "#Wave "}) {
      OpenStoryOf({"@Stage1", command + bad, "a", "", "#stop"});
      CurrentGame.Stage = 1;
      platform_.ClearRecordings();
      EXPECT_NO_THROW(SetScreenState(Screen::kStory)) << command << bad;
      EXPECT_TRUE(Story->Stopped) << command << bad;
      EXPECT_EQ(StoryLineCount, 0) << command << bad;
      EXPECT_TRUE(White(At(5, 5))) << command << bad;
      for (const auto& sound : platform_.Sounds()) EXPECT_TRUE(sound.path.empty()) << sound.path;
    }
  }
  // A subfolder, and a double-byte name whose trail byte is a "\", stay allowed.
  OpenStoryOf({"@Stage1", "#Image sub\\inside.bmp", "#Wave ソ.wav", "a", "", "#stop"});
  CurrentGame.Stage = 1;
  SetScreenState(Screen::kStory);
  EXPECT_FALSE(Story->Stopped);
  EXPECT_TRUE(SamePixel(At(5, 5), PixelRed));
  ASSERT_FALSE(platform_.Sounds().empty());
  EXPECT_EQ(platform_.Sounds().back().path, "dat\\" + Sj("ソ") + ".wav");
}

TEST_F(StoryScreen, WaveCommandPlaysOnceAndABlankInItsNameStopsTheChapter) {
  OpenStoryOf({"@Stage1", "#wave st_birds.wav", "a", "", "#Wave st wind.wav", "b", "", "#stop"});
  CurrentGame.Stage = 1;
  SetScreenState(Screen::kStory);
  ASSERT_FALSE(platform_.Sounds().empty());
  EXPECT_EQ(platform_.Sounds().back().path, "dat\\st_birds.wav");
  EXPECT_FALSE(platform_.Sounds().back().loop);
  Click(10, 10);
  EXPECT_TRUE(Story->Stopped);
  EXPECT_EQ(StoryLineCount, 1);  // "b" was never shown
  CurrentGame.Stage = 4;
  Click(580, 20);
  EXPECT_EQ(CurrentGame.ScreenState, Screen::kStageSelect);
  EXPECT_EQ(CurrentGame.Stage, 5);
  EXPECT_FALSE(Story->Stopped);
}

TEST_F(StoryScreen, ClosingAdvancesTheStageUpToTheFinal) {
  OpenStoryOf({"@Stage1", "a", "", "#stop"});
  for (const auto& [before, after] :
       {std::pair{1, 2}, std::pair{24, 25}, std::pair{25, 25}, std::pair{26, 25}}) {
    CurrentGame.ScreenState = Screen::kStory;
    CurrentGame.Stage = static_cast<std::uint8_t>(before);
    platform_.ClearRecordings();
    EndStory();
    EXPECT_EQ(CurrentGame.Stage, after) << before;
    EXPECT_EQ(CurrentGame.ScreenState, Screen::kStageSelect);
    ASSERT_FALSE(platform_.Sounds().empty());
    EXPECT_EQ(platform_.Sounds().front().path, txt::kWaveGaso);
  }
}

TEST_F(StoryScreen, LineCommandNeedsAPositiveDecimal) {
  OpenStoryOf({"@Stage1", "#Line 5", "1", "2", "3", "4", "5", "", "#stop"});
  CurrentGame.Stage = 1;
  SetScreenState(Screen::kStory);
  EXPECT_EQ(StoryLinesPerPage, 5);
  EXPECT_EQ(StoryLineCount, 5);

  for (const char* bad : {"x", "0", "-1", "3x", "+2", "99999999999"}) {
    OpenStoryOf({"@Stage1", std::string("#Line ") + bad, "a", "", "#stop"});
    StartStageStory(1);
    std::string result;
    SetStoryLines(6);
    Story->Step(result);
    EXPECT_EQ(result, Sj("【エラー】不正な行数：") + bad + "\r\nin " + std::string(txt::kStoryPath))
        << bad;
    EXPECT_TRUE(Story->Stopped) << bad;
    EXPECT_EQ(StoryLinesPerPage, 6) << bad;
  }
}

TEST_F(StoryScreen, LineGeometryForSixAndFiveLines) {
  for (const auto& [lines, h] : {std::pair{6, 21}, std::pair{5, 26}}) {
    SetStoryLines(lines);
    int offset = -1;
    for (int k = 0; k < lines; ++k) {
      ClearStoryText();
      StoryLineCount = k;
      AddStoryLine(Sj("■"));
      EXPECT_EQ(StoryLineCount, k + 1);
      const auto [top, bottom] = InkRows();
      const int cell = 312 + k * h;
      EXPECT_GE(top, cell) << lines << " " << k;
      EXPECT_LT(bottom, cell + h - 4) << lines << " " << k;
      // The same glyph sits at the same place in every slot: the slots are h apart.
      if (offset < 0) offset = top - cell;
      EXPECT_EQ(top - cell, offset) << lines << " " << k;
    }
    // Exactly the text the bitmap draws at (20, 312 + k h) in the Gothic font of height h - 4.
    OffscreenBitmap expected;
    expected.SetSize(600, 450);
    expected.Fill(PixelBlack);
    SetTextFont(expected, txt::kFontGothic, h - 4, PixelWhite);
    expected.DrawText(20, 312 + 2 * h, Sj("■あ"));
    ClearStoryText();
    StoryLineCount = 2;
    AddStoryLine(Sj("■あ"));
    int differing = 0;
    for (int y = StoryTextRect.Top; y < StoryTextRect.Bottom; ++y) {
      for (int x = 0; x < 600; ++x) differing += !SamePixel(At(x, y), expected.Pixels[y][x]);
    }
    EXPECT_EQ(differing, 0) << lines;
  }
}

TEST_F(StoryScreen, ALineBeyondThePageIsAnAssertionFailure) {
  SetStoryLines(2);
  ClearStoryText();
  AddStoryLine("a");
  AddStoryLine("b");
  EXPECT_THROW(AddStoryLine("c"), AssertionError);
  ASSERT_EQ(platform_.Messages().size(), 1u);
  EXPECT_NE(platform_.Messages()[0].text.find("UnitPaint"), std::string::npos);
  EXPECT_EQ(StoryLineCount, 2);
}

// A chapter whose last text line runs straight into "#stop" leaves its page mid-way; the next
// chapter still opens on its own first page, whichever way the page had ended.
TEST_F(StoryScreen, EveryChapterShowsItsFirstPageOnEntry) {
  const std::vector<std::vector<std::string>> chapter_ones = {
      {"@Stage1", "one a", "one b", "#stop"},
      {"@Stage1", "one a", "", "one b", "#stop"},
      {"@Stage1", "1", "2", "3", "4", "5", "6", "7", "#stop"},
      {"@Stage1", "one a", "", "#stop"},
  };
  for (const auto& chapter_one : chapter_ones) {
    std::vector<std::string> lines = chapter_one;
    for (const char* line : {"@Stage2", "two a", "two b", "", "two c", "", "#stop"})
      lines.push_back(line);
    OpenStoryOf(lines);
    CurrentGame.Stage = 1;
    SetScreenState(Screen::kStory);
    while (!Story->Stopped) Click(10, 10);
    Click(580, 20);  // the close button: on to stage 2
    ASSERT_EQ(CurrentGame.Stage, 2);
    SetScreenState(Screen::kStory);
    EXPECT_EQ(StoryLineCount, 2) << chapter_one.back() << " after " << chapter_one.size();
    EXPECT_NE(InkRows().first, -1) << "the first page is blank";
    Click(10, 10);
    EXPECT_EQ(StoryLineCount, 1) << "the second page follows";
  }
}

// What a story file holds never breaks the page's own invariant: a "#Line" that lowers the
// count after the page has begun ends the page, and all its lines are shown.
TEST_F(StoryScreen, ALineCommandLoweringTheCountMidPageKeepsEveryLine) {
  struct Case {
    std::vector<std::string> story;
    int first_page_lines;
  };
  const std::vector<Case> cases = {
      {{"@Stage1", "a", "b", "c", "#Line 2", "d", "e", "", "#stop"}, 4},
      {{"@Stage1", "a", "b", "c", "d", "e", "#Line 1", "f", "", "#stop"}, 6},
      {{"@Stage1", "a", "#Line 1", "b", "c", "", "#stop"}, 2},
  };
  for (const Case& c : cases) {
    OpenStoryOf(c.story);
    CurrentGame.Stage = 1;
    platform_.ClearRecordings();
    EXPECT_NO_THROW(SetScreenState(Screen::kStory)) << c.story[2];
    EXPECT_TRUE(platform_.Messages().empty());
    EXPECT_EQ(StoryLineCount, c.first_page_lines);
    const auto [top, bottom] = InkRows();
    EXPECT_GT(top, StoryTextRect.Top);
    EXPECT_LT(bottom, StoryTextRect.Bottom);
    EXPECT_NO_THROW(Click(10, 10));
    EXPECT_TRUE(platform_.Messages().empty());
  }
}

TEST_F(StoryScreen, FrameCopiesOnlyTheCloseButtonWithItsHoverTint) {
  OpenStoryOf({"@Stage1", "a", "", "#stop"});
  CurrentGame.Stage = 1;
  SetScreenState(Screen::kStory);
  MainBitmap->SetBrushColour(PixelYellow);
  MainBitmap->FillRect({560, 0, 600, 40});
  platform_.ClearRecordings();
  MouseX = 575;
  MouseY = 15;
  FrameTick();
  ASSERT_EQ(platform_.WindowUpdates().size(), 1u);
  const Rect area = platform_.WindowUpdates()[0].area;
  EXPECT_EQ(std::vector<int>({area.left, area.top, area.right, area.bottom}),
            std::vector<int>({570, 10, 590, 30}));
  // The button is drawn again, tinted, and that is what the window shows.
  const Pixel plain = CloseButtonBitmap->Pixels[10][2];
  const Pixel tinted = At(572, 20);
  EXPECT_EQ(tinted.Red, (plain.Red + 255) / 2);
  EXPECT_EQ(tinted.Green, plain.Green / 2);
  const Rgb shown = platform_.WindowPixel(572, 20);
  EXPECT_EQ(std::vector<int>({shown.red, shown.green, shown.blue}),
            std::vector<int>({tinted.Red, tinted.Green, tinted.Blue}));
  EXPECT_TRUE(SamePixel(At(565, 5), PixelYellow));  // outside the button nothing changes

  MouseX = 100;
  FrameTick();
  EXPECT_TRUE(CloseButtonShown());
}

TEST_F(StoryScreen, WithoutAStoryFileTheScreenIsEmptyAndClosable) {
  OpenStory();
  EXPECT_EQ(Story->LineCount, 0);
  CurrentGame.Stage = 3;
  SetScreenState(Screen::kStory);
  EXPECT_TRUE(White(At(300, 150)));
  EXPECT_EQ(InkRows().first, -1);
  Click(10, 10);
  Click(575, 15);
  EXPECT_EQ(CurrentGame.ScreenState, Screen::kStageSelect);
  EXPECT_EQ(CurrentGame.Stage, 4);
}

TEST_F(StoryScreen, ChapterLabels) {
  EXPECT_EQ(StoryLabelOf(1), "@Stage1");
  EXPECT_EQ(StoryLabelOf(24), "@Stage24");
  EXPECT_EQ(StoryLabelOf(25), "@StageFinal");
  EXPECT_EQ(StoryLabelOf(26), "@StageAnother");
}

}  // namespace
}  // namespace wf::test
