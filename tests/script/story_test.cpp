// The story screen: chapter jumps, pages, the four story commands, the close button and the
// line layout of the text area.
#include "script/story.h"

#include <utility>

#include "draw/screen_common.h"
#include "draw/story_view.h"
#include "game/game_data.h"
#include "support/assertion.h"
#include "tests/common/story_screen_test.h"
#include "texts.h"

namespace wf::test {
namespace {

bool Black(Pixel p) {
  return SamePixel(p, PixelBlack);
}
bool White(Pixel p) {
  return SamePixel(p, PixelWhite);
}

void WriteSolidBmp(const char* name, int width, int height, Pixel colour) {
  std::vector<std::uint8_t> bgr;
  for (int i = 0; i < width * height; ++i)
    bgr.insert(bgr.end(), {colour.Blue, colour.Green, colour.Red});
  WriteBmp(std::filesystem::path("dat") / name, width, height, bgr);
}

class StoryScreen : public StoryScreenTest {
 protected:
  Pixel At(int x, int y) const { return Session_.MainBitmap.Pixels[y][x]; }
  const Story& CurrentStory() const { return Program_->CurrentStory(); }
  int LinesShown() const { return static_cast<int>(CurrentStory().Page.Lines.size()); }
  bool Stopped() const { return CurrentStory().AtChapterEnd(); }

  // The story of the stage, entered as the stage clear screen's click enters it.
  void EnterStory(int stage) {
    CurrentGame_.Stage = static_cast<std::uint8_t>(stage);
    Program_->ShowScreen(Screen::kStory);
  }
  void Click(int x, int y) {
    Program_->TrackMouse(x, y);
    Program_->Click();
  }

  // First and last row of the text area with a pixel that is not black; {-1, -1} when none.
  std::pair<int, int> InkRows() const {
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
  bool CloseButtonShown() const {
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        if (!SamePixel(At(570 + x, 10 + y), Session_.CloseButtonBitmap.Pixels[y][x])) return false;
      }
    }
    return true;
  }
};

TEST_F(StoryScreen, EnteringTheStoryJumpsToTheStagesChapter) {
  OpenStoryOf({"@Stage6", "#Title six", "six", "", "#stop", "@Stage7", "#Title seven", "seven a",
               "seven b", "", "next page", "", "#stop"});
  Session_.MainBitmap.Fill(PixelRed);
  EnterStory(7);
  EXPECT_EQ(Platform_.Caption(), "seven");
  EXPECT_TRUE(White(At(300, 150)));
  EXPECT_TRUE(White(At(5, 295)));
  EXPECT_TRUE(CloseButtonShown());
  EXPECT_TRUE(Black(At(590, 440)));
  EXPECT_EQ(LinesShown(), 2);
  const auto [top, bottom] = InkRows();
  EXPECT_GE(top, 312);
  EXPECT_LT(bottom, 333 + 21);
  // The page reached the window.
  EXPECT_TRUE(White(Platform_.WindowPixel(300, 150)));

  Click(100, 100);
  EXPECT_EQ(LinesShown(), 1);
  Click(100, 100);
  EXPECT_TRUE(Stopped());
  EXPECT_EQ(Platform_.Caption(), "seven");
}

TEST_F(StoryScreen, AnEightLinePageIsShownAsSixThenTwo) {
  OpenStoryOf({"@Stage1", "1", "2", "3", "4", "5", "6", "7", "8", "", "#stop"});
  EnterStory(1);
  EXPECT_EQ(LinesShown(), 6);
  EXPECT_GE(InkRows().second, 417);
  Click(10, 10);
  EXPECT_EQ(LinesShown(), 2);
  EXPECT_LT(InkRows().second, 354);
  EXPECT_FALSE(Stopped());
  Click(10, 10);
  EXPECT_TRUE(Stopped());
  EXPECT_EQ(LinesShown(), 2);  // the last page stays
}

TEST_F(StoryScreen, TitleWithoutParameterAndClosingRestoreTheCaption) {
  OpenStoryOf(
      {"@Stage1", "#title other", "a", "", "#TITLE", "b", "", "#Title again", "c", "", "#stop"});
  EnterStory(1);
  EXPECT_EQ(Platform_.Caption(), "other");
  Click(10, 10);
  EXPECT_EQ(Platform_.Caption(), txt::kAppTitle);
  Click(10, 10);
  EXPECT_EQ(Platform_.Caption(), "again");
  Click(575, 15);
  EXPECT_EQ(Platform_.Caption(), txt::kAppTitle);
  EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kStageSelect);
}

TEST_F(StoryScreen, ImageCommandShowsAndClearsThePicture) {
  WriteSolidBmp("small.bmp", 100, 50, PixelRed);
  WriteSolidBmp("big.bmp", 600, 450, PixelYellow);
  OpenStoryOf(
      {"@Stage1", "#Image small.bmp", "a", "", "#image", "b", "", "#Image big.bmp", "", "#stop"});
  EnterStory(1);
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

// A picture that cannot be loaded is reported in a box over the page; the next click goes on
// after the "#Image" line.
TEST_F(StoryScreen, AMissingPictureIsReportedAndTheStoryGoesOn) {
  OpenStoryOf({"@Stage1", "a", "", "#Image none.bmp", "b", "", "#stop"});
  EnterStory(1);
  Program_->OnMouseDown(MouseButton::kLeft, 10, 10);
  ASSERT_EQ(Platform_.Messages().size(), 1u);
  EXPECT_EQ(Platform_.Messages()[0].Caption, txt::kPictureErrorCaption);
  EXPECT_NE(Platform_.Messages()[0].Text.find("none.bmp"), std::string::npos)
      << Platform_.Messages()[0].Text;
  // The page under the box is complete: its text and the close button.
  EXPECT_EQ(LinesShown(), 1);
  EXPECT_NE(InkRows().first, -1);
  EXPECT_TRUE(CloseButtonShown());
  RunUntilIdle();
  EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kStory);
  EXPECT_FALSE(Stopped());
  Program_->OnMouseDown(MouseButton::kLeft, 10, 10);
  EXPECT_TRUE(Stopped());
  EXPECT_EQ(Platform_.Messages().size(), 1u);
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
      Platform_.ClearRecordings();
      EXPECT_NO_THROW(EnterStory(1)) << command << bad;
      EXPECT_TRUE(Stopped()) << command << bad;
      EXPECT_EQ(LinesShown(), 0) << command << bad;
      EXPECT_TRUE(White(At(5, 5))) << command << bad;
      for (const auto& sound : Platform_.Sounds()) EXPECT_TRUE(sound.Path.empty()) << sound.Path;
    }
  }
  // A subfolder, and a double-byte name whose trail byte is a "\", stay allowed.
  OpenStoryOf({"@Stage1", "#Image sub\\inside.bmp", "#Wave ソ.wav", "a", "", "#stop"});
  EnterStory(1);
  EXPECT_FALSE(Stopped());
  EXPECT_TRUE(SamePixel(At(5, 5), PixelRed));
  ASSERT_FALSE(Platform_.Sounds().empty());
  EXPECT_EQ(Platform_.Sounds().back().Path, "dat\\" + Sj("ソ") + ".wav");
}

TEST_F(StoryScreen, WaveCommandPlaysOnceAndABlankInItsNameStopsTheChapter) {
  OpenStoryOf({"@Stage1", "#wave st_birds.wav", "a", "", "#Wave st wind.wav", "b", "", "#stop"});
  EnterStory(1);
  ASSERT_FALSE(Platform_.Sounds().empty());
  EXPECT_EQ(Platform_.Sounds().back().Path, "dat\\st_birds.wav");
  EXPECT_FALSE(Platform_.Sounds().back().Loop);
  const std::size_t sounds = Platform_.Sounds().size();
  Click(10, 10);
  EXPECT_EQ(Platform_.Sounds().size(), sounds) << "a sound was played again";
  EXPECT_TRUE(Stopped());
  EXPECT_EQ(LinesShown(), 1);  // "b" was never shown
  CurrentGame_.Stage = 4;
  Click(580, 20);
  EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kStageSelect);
  EXPECT_EQ(CurrentGame_.Stage, 5);
  EXPECT_FALSE(Stopped());
}

TEST_F(StoryScreen, ClosingAdvancesTheStageUpToTheFinal) {
  OpenStoryOf({"@Stage1", "a", "", "#stop"});
  for (const auto& [before, after] :
       {std::pair{1, 2}, std::pair{24, 25}, std::pair{25, 25}, std::pair{26, 25}}) {
    EnterStory(before);
    Platform_.ClearRecordings();
    Click(575, 15);
    EXPECT_EQ(CurrentGame_.Stage, after) << before;
    EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kStageSelect);
    ASSERT_FALSE(Platform_.Sounds().empty());
    EXPECT_EQ(Platform_.Sounds().front().Path, txt::kWaveGaso);
  }
}

TEST_F(StoryScreen, LineCommandNeedsAPositiveDecimal) {
  OpenStoryOf({"@Stage1", "#Line 5", "1", "2", "3", "4", "5", "", "#stop"});
  EnterStory(1);
  EXPECT_EQ(CurrentStory().Page.LinesPerPage, 5);
  EXPECT_EQ(LinesShown(), 5);

  for (const char* bad : {"x", "0", "-1", "3x", "+2", "99999999999"}) {
    OpenStoryOf({"@Stage1", std::string("#Line ") + bad, "a", "", "#stop"});
    Story story;
    story.StartChapter(1);
    std::string result;
    story.Script.SetLinesPerParagraph(kStoryLinesPerPage);
    story.Script.Step(result);
    EXPECT_EQ(result, Sj("【エラー】不正な行数：") + bad + "\r\nin " + std::string(txt::kStoryPath))
        << bad;
    EXPECT_TRUE(story.AtChapterEnd()) << bad;
    EXPECT_EQ(story.Page.LinesPerPage, kStoryLinesPerPage) << bad;
    EXPECT_TRUE(story.Page.Lines.empty()) << bad;
  }
}

// The page's lines as a page's text change draws them.
void ShowLines(StoryPage& page, ScreenSession& session) {
  page.Changes.push_back({StoryChange::Kind::kText, {}, page.Lines, page.LinesPerPage});
  DrawStoryChanges(page, session);
}

TEST_F(StoryScreen, LineGeometryForSixAndFiveLines) {
  StoryPage page;
  for (const auto& [lines, h] : {std::pair{6, 21}, std::pair{5, 26}}) {
    page.LinesPerPage = lines;
    int offset = -1;
    for (int k = 0; k < lines; ++k) {
      // Slot k holds the glyph; the slots before it are empty lines.
      page.Lines.assign(static_cast<std::size_t>(k), "");
      page.Lines.push_back(Sj("■"));
      ShowLines(page, Session_);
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
    page.Lines = {"", "", Sj("■あ")};
    ShowLines(page, Session_);
    int differing = 0;
    for (int y = StoryTextRect.Top; y < StoryTextRect.Bottom; ++y) {
      for (int x = 0; x < 600; ++x) differing += !SamePixel(At(x, y), expected.Pixels[y][x]);
    }
    EXPECT_EQ(differing, 0) << lines;
  }
}

TEST_F(StoryScreen, MoreLinesThanThePageHoldsIsABrokenInvariant) {
  StoryPage page;
  page.LinesPerPage = 2;
  page.Lines = {"a", "b", "c"};
  try {
    ShowLines(page, Session_);
    ADD_FAILURE() << "three lines were drawn on a page of two";
  } catch (const AssertionError& error) {
    EXPECT_NE(error.Where().find("draw/story_view"), std::string::npos) << error.Where();
  }
  page.LinesPerPage = 0;
  page.Lines.clear();
  EXPECT_THROW(ShowLines(page, Session_), AssertionError);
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
    EnterStory(1);
    while (!Stopped()) Click(10, 10);
    Click(580, 20);  // the close button: on to stage 2
    ASSERT_EQ(CurrentGame_.Stage, 2);
    Program_->ShowScreen(Screen::kStory);
    EXPECT_EQ(LinesShown(), 2) << chapter_one.back() << " after " << chapter_one.size();
    EXPECT_NE(InkRows().first, -1) << "the first page is blank";
    Click(10, 10);
    EXPECT_EQ(LinesShown(), 1) << "the second page follows";
  }
}

// What a story file holds never breaks the page's own invariant: a "#Line" that lowers the
// count after the page has begun ends the page, and all its lines are shown.
TEST_F(StoryScreen, ALineCommandLoweringTheCountMidPageKeepsEveryLine) {
  struct Case {
    std::vector<std::string> Story;
    int FirstPageLines;
  };
  const std::vector<Case> cases = {
      {{"@Stage1", "a", "b", "c", "#Line 2", "d", "e", "", "#stop"}, 4},
      {{"@Stage1", "a", "b", "c", "d", "e", "#Line 1", "f", "", "#stop"}, 6},
      {{"@Stage1", "a", "#Line 1", "b", "c", "", "#stop"}, 2},
  };
  for (const Case& c : cases) {
    OpenStoryOf(c.Story);
    EXPECT_NO_THROW(EnterStory(1)) << c.Story[2];
    EXPECT_EQ(LinesShown(), c.FirstPageLines);
    const auto [top, bottom] = InkRows();
    EXPECT_GT(top, StoryTextRect.Top);
    EXPECT_LT(bottom, StoryTextRect.Bottom);
    EXPECT_NO_THROW(Click(10, 10));
  }
}

TEST_F(StoryScreen, APointerMoveCopiesOnlyTheCloseButtonWithItsHoverTint) {
  OpenStoryOf({"@Stage1", "a", "", "#stop"});
  EnterStory(1);
  Session_.MainBitmap.SetBrushColour(PixelYellow);
  Session_.MainBitmap.FillRect({560, 0, 600, 40});
  Platform_.ClearRecordings();
  Program_->OnMouseMove(575, 15);
  ASSERT_EQ(Platform_.WindowUpdates().size(), 1u);
  const Rect area = Platform_.WindowUpdates()[0].Area;
  EXPECT_EQ(std::vector<int>({area.Left, area.Top, area.Right, area.Bottom}),
            std::vector<int>({570, 10, 590, 30}));
  // The button is drawn again, tinted, and that is what the window shows.
  const Pixel plain = Session_.CloseButtonBitmap.Pixels[10][2];
  const Pixel tinted = At(572, 20);
  EXPECT_EQ(tinted.Red, (plain.Red + 255) / 2);
  EXPECT_EQ(tinted.Green, plain.Green / 2);
  EXPECT_TRUE(SamePixel(Platform_.WindowPixel(572, 20), tinted));
  EXPECT_TRUE(SamePixel(At(565, 5), PixelYellow));  // outside the button nothing changes

  Program_->OnMouseMove(100, 15);
  EXPECT_TRUE(CloseButtonShown());
  EXPECT_TRUE(SamePixel(Platform_.WindowPixel(572, 20), Session_.CloseButtonBitmap.Pixels[10][2]));
}

TEST_F(StoryScreen, WithoutAStoryFileTheScreenIsEmptyAndClosable) {
  Program_->OpenStory();
  EXPECT_EQ(CurrentStory().Script.LineCount, 0);
  EnterStory(3);
  EXPECT_TRUE(White(At(300, 150)));
  EXPECT_EQ(InkRows().first, -1);
  Click(10, 10);
  Click(575, 15);
  EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kStageSelect);
  EXPECT_EQ(CurrentGame_.Stage, 4);
}

TEST_F(StoryScreen, ChapterLabels) {
  EXPECT_EQ(Story::LabelOf(1), "@Stage1");
  EXPECT_EQ(Story::LabelOf(24), "@Stage24");
  EXPECT_EQ(Story::LabelOf(25), "@StageFinal");
  EXPECT_EQ(Story::LabelOf(26), "@StageAnother");
}

}  // namespace
}  // namespace wf::test
