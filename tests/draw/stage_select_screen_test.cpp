// The stage select screen: thumbnail or placeholder, the arrows, the stage's free words, hover
// tints on a pointer move, and the clicks with their sounds.
#include "draw/stage_select_screen.h"

#include "game/battle_stages.h"
#include "game/saving.h"
#include "tests/draw/screen_test.h"
#include "texts.h"

namespace wf::test {
namespace {

// Window points inside each area the screen reacts to: the thumbnail box, the left and right
// arrows, and the Config and records buttons; tests both hover over and click at them.
constexpr std::pair<int, int> kThumbnailPoint{300, 200};
constexpr std::pair<int, int> kPrevPoint{75, 200};
constexpr std::pair<int, int> kNextPoint{525, 200};
constexpr std::pair<int, int> kConfigPoint{90, 410};
constexpr std::pair<int, int> kRecordsPoint{505, 410};

// A small picture with a different colour in every pixel.
std::vector<std::uint8_t> WritePicture(const std::string& path, int width, int height) {
  std::vector<std::uint8_t> bgr;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The casts wrap each byte modulo 256; at 40 by 30, x*5 reaches 195 and y*7 reaches 203, so
      // no byte wraps and every pixel differs.
      bgr.insert(bgr.end(), {static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 7),
                             static_cast<std::uint8_t>(40 + x + y)});
    }
  }
  WriteBmp(path, width, height, bgr);
  // The bytes are returned in the order written so a test can compare the screen with them pixel
  // by pixel.
  return bgr;
}

class StageSelect : public ScreenTest {
 protected:
  // The pools are built from the lives of the new game set up by the base fixture.
  StageSelect() { BuildBattleStages(CurrentGame_, BattleStages_); }
  void Clear(std::initializer_list<int> stages) {
    // Stages are numbered from 1, so stage n is entry n-1.
    for (int stage : stages) CurrentGame_.Stages[stage - 1].Cleared = 1;
  }
  void Show(int stage) {
    CurrentGame_.Stage = static_cast<std::uint8_t>(stage);
    // Forgetting the earlier texts first lets TextsOn and Shown see only what this screen draws.
    Host_.Drawn.clear();
    Program_->ShowScreen(Screen::kStageSelect);
  }
  void Click(std::pair<int, int> at) { ClickAt(at.first, at.second); }
  bool Shown(const char* utf8) const { return DrawnOn(Session_.BackBitmap, Sj(utf8)); }
};

TEST_F(StageSelect, ArrowsShowOnlyWhereThePlayerMayGo) {
  struct Case {
    int Stage;
    bool Cleared;
    bool Prev;
    bool Next;
  };
  // The left arrow shows on every stage but 1; the right arrow only on a cleared stage below 25,
  // never on 25 or 26.
  const Case cases[] = {{1, false, false, false}, {1, true, false, true},  {12, true, true, true},
                        {12, false, true, false}, {24, true, true, true},  {25, true, true, false},
                        {25, false, true, false}, {26, false, true, false}};
  for (const Case& c : cases) {
    // Stage 26 writes entry 0, stage 1's flag, and the flag is set back to 0 at the end of each
    // case so no case leaks into the next.
    CurrentGame_.Stages[c.Stage <= 25 ? c.Stage - 1 : 0].Cleared = c.Cleared ? 1 : 0;
    // A cleared stage gets a two-digit thumbnail name: stage 7 gives dat/thumbnail07.bmp and 12
    // gives dat/thumbnail12.bmp.
    if (c.Cleared)
      WritePicture(
          "dat/thumbnail" + std::string(c.Stage < 10 ? "0" : "") + std::to_string(c.Stage) + ".bmp",
          4, 4);
    Show(c.Stage);
    EXPECT_EQ(Shown("＜"), c.Prev) << c.Stage;
    EXPECT_EQ(Shown("＞"), c.Next) << c.Stage;
    // A shown arrow sits on a grey gradient; a hidden one leaves the area white.
    EXPECT_EQ(SamePixel(Session_.BackBitmap.Pixels[100][25], PixelWhite), !c.Prev) << c.Stage;
    EXPECT_EQ(SamePixel(Session_.BackBitmap.Pixels[100][475], PixelWhite), !c.Next) << c.Stage;
    CurrentGame_.Stages[c.Stage <= 25 ? c.Stage - 1 : 0].Cleared = 0;
  }
}

TEST_F(StageSelect, AnUnclearedStageShowsABlackBoxWithItsTitleAndFreeWords) {
  Show(1);
  EXPECT_EQ(
      TextsOn(Session_.BackBitmap),
      (std::vector<std::string>{Sj("未クリア"), Sj("ステージを選択してください。"), Sj("[Stage 1]"),
                                Sj("封外単語数：186"), "Config", Sj("記録")}));
  // (150,100) and (449,349) lie inside the black box and the pixel just above it is white, so the
  // box starts at row 100 and reaches (449,349).
  EXPECT_TRUE(SamePixel(Session_.BackBitmap.Pixels[100][150], PixelBlack));
  EXPECT_TRUE(SamePixel(Session_.BackBitmap.Pixels[349][449], PixelBlack));
  EXPECT_TRUE(SamePixel(Session_.BackBitmap.Pixels[99][150], PixelWhite));
  EXPECT_TRUE(SamePixel(Session_.BackBitmap.Pixels[390][25], MakePixel(220, 220, 220)))
      << "Config button";
  // The first text drawn, the uncleared label, uses a 40-high font.
  EXPECT_EQ(Host_.Drawn.front().Height, 40);
}

TEST_F(StageSelect, AClearedStageShowsItsThumbnailAtItsOwnSize) {
  for (auto [stage, file] :
       {std::pair{7, "dat/thumbnail07.bmp"}, std::pair{12, "dat/thumbnail12.bmp"}}) {
    Clear({stage});
    const std::vector<std::uint8_t> picture = WritePicture(file, 40, 30);
    Show(stage);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        const std::uint8_t* want = &picture[static_cast<std::size_t>(y * 40 + x) * 3];
        ASSERT_TRUE(
            SamePixel(Session_.BackBitmap.Pixels[100 + y][150 + x], {want[0], want[1], want[2]}))
            << stage << " at " << x << "," << y;
      }
    }
    // The picture sits at (150,100) at 40 by 30; (190,100) and (150,130) are the first pixels past
    // its right and bottom edges and stay white, so it is not stretched to the box.
    EXPECT_TRUE(SamePixel(Session_.BackBitmap.Pixels[100][190], PixelWhite)) << "not scaled";
    EXPECT_TRUE(SamePixel(Session_.BackBitmap.Pixels[130][150], PixelWhite));
    EXPECT_FALSE(Shown("未クリア"));
  }
}

TEST_F(StageSelect, FreeWordsCountTheUnsealedWordsOfTheBattleStages) {
  // Levels 1..3: pool 1 holds words 1..186 of source stage 1, pool 25 ends with word 300 of
  // source stage 16 and holds 187 words.
  for (int n = 1; n <= 10; ++n) CurrentGame_.Stages[0].WordLife[n - 1] = 0;
  CurrentGame_.Stages[15].WordLife[299] = 0;
  CurrentGame_.Stages[24].WordLife[0] = 0;  // level 5, outside the range
  // Ten zeroed words take pool 1 from 186 to 176, the zeroed word 300 of stage 16 takes pool 25
  // from 187 to 186, and the level-5 word changes neither.
  Show(1);
  EXPECT_TRUE(Shown("封外単語数：176"));
  Show(25);
  EXPECT_TRUE(Shown("[Stage Final]"));
  EXPECT_TRUE(Shown("封外単語数：186"));
  // Stage 26 draws a star and only the left arrow, with its own word count.
  Show(26);
  EXPECT_EQ(TextsOn(Session_.BackBitmap),
            (std::vector<std::string>{Sj("★"), Sj("＜"), Sj("ステージを選択してください。"),
                                      Sj("[Stage Another]"), Sj("封外単語数：4649"), "Config",
                                      Sj("記録")}));
}

TEST_F(StageSelect, HoverTintsFollowThePointer) {
  Clear({2});
  // A 300 by 250 picture fills the box from (150,100) to (449,349), so its hover tint is checked
  // on picture pixels.
  WritePicture("dat/thumbnail02.bmp", 300, 250);
  Show(2);
  const std::pair<std::pair<int, int>, std::pair<int, int>> targets[] = {
      {kThumbnailPoint, {150, 100}},
      {kPrevPoint, {25, 100}},
      {kNextPoint, {475, 100}},
      {kConfigPoint, {25, 390}},
      {kRecordsPoint, {440, 390}}};
  // Each move tints just the area under the pointer: its corner pixel in the window equals Hovered
  // of the back bitmap's pixel, e.g. white (255,255,255) becomes (255,127,127), while every other
  // area's corner still matches the back bitmap.
  for (auto [mouse, corner] : targets) {
    Program_->OnMouseMove(mouse.first, mouse.second);
    const Pixel back = Session_.BackBitmap.Pixels[corner.second][corner.first];
    EXPECT_TRUE(SamePixel(Host_.WindowPixel(corner.first, corner.second), Hovered(back)))
        << corner.first << "," << corner.second;
    for (auto [other_mouse, other] : targets) {
      if (other == corner) continue;
      EXPECT_TRUE(SamePixel(Host_.WindowPixel(other.first, other.second),
                            Session_.BackBitmap.Pixels[other.second][other.first]))
          << "only the hovered area is tinted: " << other.first << "," << other.second;
    }
  }
}

TEST_F(StageSelect, AHiddenArrowIsNeverTinted) {
  Show(1);
  // Stage 1 is uncleared, so neither arrow is drawn and hovering their places leaves the window
  // white.
  Program_->OnMouseMove(kPrevPoint.first, kPrevPoint.second);
  EXPECT_TRUE(SamePixel(Host_.WindowPixel(25, 100), PixelWhite));
  Program_->OnMouseMove(kNextPoint.first, kNextPoint.second);
  EXPECT_TRUE(SamePixel(Host_.WindowPixel(475, 100), PixelWhite));
}

TEST_F(StageSelect, ClicksAndTheirSounds) {
  Clear({2});
  WritePicture("dat/thumbnail02.bmp", 8, 8);
  struct Case {
    int Stage;
    std::pair<int, int> At;
    std::vector<std::string> Sounds;
    Screen State;
    int StageAfter;
  };
  const std::string popon(txt::kWavePopon);
  const std::string gaso(txt::kWaveGaso);
  // Clicking the thumbnail starts the stage with no sound, an arrow plays popon and changes stage,
  // Config plays gaso and opens the range settings, and (300,50) and (300,375) fall outside every
  // area.
  const Case cases[] = {
      {3, kThumbnailPoint, {}, Screen::kStageIntro, 3},  // an uncleared stage can be started too
      {2, kThumbnailPoint, {}, Screen::kStageIntro, 2},
      {3, kPrevPoint, {popon}, Screen::kStageSelect, 2},
      {2, kNextPoint, {popon}, Screen::kStageSelect, 3},
      {3, kNextPoint, {}, Screen::kStageSelect, 3},  // not cleared: no "＞"
      {1, kPrevPoint, {}, Screen::kStageSelect, 1},  // no "＜" on stage 1
      {26, kPrevPoint, {popon}, Screen::kStageSelect, 25},
      {2, kConfigPoint, {gaso}, Screen::kRangeSettings, 2},
      {2, {300, 50}, {}, Screen::kStageSelect, 2},
      {2, {300, 375}, {}, Screen::kStageSelect, 2},
  };
  for (const Case& c : cases) {
    Show(c.Stage);
    // Recordings are emptied after Show so only the click's sounds are compared.
    Host_.ClearRecordings();
    Host_.Drawn.clear();
    Click(c.At);
    EXPECT_EQ(SoundPaths(), c.Sounds) << c.Stage << " at " << c.At.first << "," << c.At.second;
    EXPECT_EQ(ScreenOf(CurrentGame_), c.State) << c.Stage << " at " << c.At.first;
    EXPECT_EQ(CurrentGame_.Stage, c.StageAfter) << c.Stage << " at " << c.At.first;
    // When the stage changes, the new stage's title must already be on the back bitmap.
    if (c.StageAfter != c.Stage) {
      EXPECT_TRUE(DrawnOn(Session_.BackBitmap, StageTitle(CurrentGame_.Stage)))
          << "the new stage is drawn";
    }
  }
}

TEST_F(StageSelect, TheScreenReachesTheWindowAtOnce) {
  Session_.MainBitmap.SetSize(320, 200);
  Session_.MainBitmap.Fill(PixelBlack);
  // The pointer is put at (0,0) so no hover tint alters the window pixel checked below.
  Session_.MouseX = Session_.MouseY = 0;
  Show(1);
  ASSERT_EQ(Session_.MainBitmap.Width(), 320) << "kept at the title picture's size";
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[0][0], PixelWhite));
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[150][200], PixelBlack)) << "the black box";
  // The window already matches after this one Show, with no Step in between.
  EXPECT_TRUE(SamePixel(Host_.WindowPixel(0, 0), PixelWhite));
}

// The program reports a thumbnail that cannot be loaded and the game goes on.
using StageSelectInTheProgram = StageSelect;

TEST_F(StageSelectInTheProgram, AMissingThumbnailIsReportedAndTheGameGoesOn) {
  // A fresh game and pools replace the fixture's, with stages 1 and 2 cleared but only stage 1's
  // thumbnail written.
  NewGame(CurrentGame_);
  BuildBattleStages(CurrentGame_, BattleStages_);
  Clear({1, 2});
  WritePicture("dat/thumbnail01.bmp", 300, 250);
  CurrentGame_.Stage = 1;
  Program_->ShowScreen(Screen::kStageSelect);
  ASSERT_TRUE(Host_.Messages().empty());

  // The right arrow leads to stage 2, whose thumbnail is missing: one error box names the file,
  // yet the popon still plays and the stage still changes.
  Program_->OnMouseDown(MouseButton::kLeft, kNextPoint.first, kNextPoint.second);
  ASSERT_EQ(Host_.Messages().size(), 1u);
  EXPECT_EQ(Host_.Messages()[0].Caption, txt::kPictureErrorCaption);
  EXPECT_NE(ToUtf8(Host_.Messages()[0].Text).find("thumbnail02"), std::string::npos)
      << ToUtf8(Host_.Messages()[0].Text);
  EXPECT_EQ(SoundPaths(), std::vector<std::string>{std::string(txt::kWavePopon)});
  EXPECT_EQ(CurrentGame_.Stage, 2);
  EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kStageSelect);
  Program_->Step();  // the box is answered
  EXPECT_FALSE(Host_.MessageOpen());

  Host_.ClearRecordings();
  Program_->OnMouseMove(kConfigPoint.first, kConfigPoint.second);
  // After time passes a step does the frame work; one copy to the window and no further box show
  // the frame goes on past the failed picture.
  Host_.AdvanceTime(300);
  Program_->Step();
  EXPECT_TRUE(Host_.Messages().empty()) << "the frame work goes on without a report";
  EXPECT_EQ(Host_.CopyCount(), 1);
  EXPECT_TRUE(SamePixel(Host_.WindowPixel(25, 400), Hovered(Session_.BackBitmap.Pixels[400][25])))
      << "hover still works";

  // Going back to stage 1 reports nothing and the window shows its thumbnail again at the box
  // corner.
  Program_->OnMouseDown(MouseButton::kLeft, kPrevPoint.first, kPrevPoint.second);
  EXPECT_TRUE(Host_.Messages().empty());
  EXPECT_EQ(CurrentGame_.Stage, 1);
  EXPECT_TRUE(SamePixel(Host_.WindowPixel(150, 100), Session_.BackBitmap.Pixels[100][150]));
  EXPECT_FALSE(SamePixel(Session_.BackBitmap.Pixels[100][150], PixelWhite))
      << "stage 1's thumbnail";
}

// What the window shows after a thumbnail that cannot be loaded: once the box is answered the
// complete screen, with the picture area black; a broken file does the same as a missing one.
TEST_F(StageSelectInTheProgram, AfterAThumbnailErrorTheWindowShowsTheWholeScreen) {
  // The same checks run for a missing stage 2 thumbnail and for a file of a few bytes that is not
  // a picture.
  for (const bool broken : {false, true}) {
    NewGame(CurrentGame_);
    BuildBattleStages(CurrentGame_, BattleStages_);
    Clear({1, 2});
    WritePicture("dat/thumbnail01.bmp", 300, 250);
    if (broken) WriteFile("dat/thumbnail02.bmp", "BM not a picture");
    CurrentGame_.Stage = 1;
    Program_->ShowScreen(Screen::kStageSelect);
    Host_.ClearRecordings();
    Host_.Drawn.clear();
    // The window as the box leaves it, before any frame work.
    Host_.OnMessage([&](const HeadlessPlatform::MessageRecord&) {
      // This runs while the box is up, so it checks the window before the next Step.
      EXPECT_TRUE(SamePixel(Host_.WindowPixel(300, 200), PixelBlack)) << "the picture area";
    });
    Program_->OnMouseDown(MouseButton::kLeft, kNextPoint.first, kNextPoint.second);
    // The callback is removed so later boxes do not run checks bound to this pass.
    Host_.OnMessage(nullptr);
    ASSERT_EQ(Host_.Messages().size(), 1u) << broken;
    Program_->Step();  // the box is answered

    // True when any window pixel in the half-open rectangle, Left to Right-1 and Top to Bottom-1,
    // is not white.
    const auto ink_in = [&](const Rect& rect) {
      for (int y = rect.Top; y < rect.Bottom; ++y) {
        for (int x = rect.Left; x < rect.Right; ++x) {
          if (!SamePixel(Host_.WindowPixel(x, y), PixelWhite)) return true;
        }
      }
      return false;
    };
    EXPECT_TRUE(ink_in(StageHeadingRect)) << "the heading";
    // A band from y 355 to 384 across the whole width holds the stage title and word count.
    EXPECT_TRUE(ink_in({0, 355, 600, 385})) << "the stage and its word count";
    EXPECT_TRUE(SamePixel(Host_.WindowPixel(200, 300), PixelBlack)) << "the picture area";
    EXPECT_FALSE(SamePixel(Host_.WindowPixel(30, 110), PixelWhite)) << "the left arrow";
    EXPECT_FALSE(SamePixel(Host_.WindowPixel(30, 420), PixelWhite)) << "Config";
    EXPECT_FALSE(SamePixel(Host_.WindowPixel(570, 420), PixelWhite)) << "the records button";
    EXPECT_TRUE(DrawnOn(Session_.BackBitmap, StageTitle(CurrentGame_.Stage)));
  }
}

}  // namespace
}  // namespace wf::test
