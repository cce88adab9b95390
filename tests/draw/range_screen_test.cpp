// The range settings screen: the level columns and their rules, the word totals, hover tints
// and "決定".
#include "draw/range_screen.h"

#include <numeric>

#include "game/battle_stages.h"
#include "game/word_tables.h"
#include "tests/draw/screen_test.h"
#include "texts.h"

namespace wf::test {
namespace {

// A row that lies inside every level column; clicks and hovers at ColumnX(level), kColumnY land on
// that level's column.
constexpr int kColumnY = 200;
// Horizontal midpoint of a level's column. LevelRects is indexed by the level number itself, so
// ColumnX(5) reads LevelRects[5]; for example, a rect from Left 10 to Right 130 gives 70.
int ColumnX(int level) {
  const Rect& rect = LevelRects[static_cast<std::size_t>(level)];
  return (rect.Left + rect.Right) / 2;
}

class RangeScreen : public ScreenTest {
 protected:
  // The range is written into the game record before the screen is shown, because the screen draws
  // its totals from the record when it appears, as the totals test checks straight after this
  // call. The values are narrowed to std::uint8_t, so only small level numbers survive.
  void ShowRange(int from, int to) {
    CurrentGame_.LevelFrom = static_cast<std::uint8_t>(from);
    CurrentGame_.LevelTo = static_cast<std::uint8_t>(to);
    Program_->ShowScreen(Screen::kRangeSettings);
  }
  // The pair that clicks on the columns change, read back from the game record.
  std::pair<int, int> Range() const { return {CurrentGame_.LevelFrom, CurrentGame_.LevelTo}; }
  // The two total lines of the last redraw.
  std::vector<std::string> TotalLines() const {
    // The two total lines are the last texts on the main bitmap. With fewer than two texts
    // everything is returned, so a later .at(0) throws instead of building iterators before
    // begin().
    const std::vector<std::string> texts = TextsOn(Session_.MainBitmap);
    if (texts.size() < 2) return texts;
    return {texts.end() - 2, texts.end()};
  }
};

TEST_F(RangeScreen, DrawsTheHeadingTheFiveColumnsAndTheDecideButton) {
  ShowRange(1, 3);
  std::vector<std::string> expected = {Sj("出題範囲を設定してください。")};
  const char* names[] = {"中学必修", "高校必修", "大学受験", "大学基本", "大学上級"};
  // Word counts of levels 1 to 5. Their partial sums give the totals below; for example, 786 +
  // 1778 + 2096 = 4660 for levels 1 to 3.
  const int counts[] = {786, 1778, 2096, 1520, 1274};
  for (int n = 1; n <= 5; ++n) {
    expected.push_back(Sj("[レベル" + std::to_string(n) + "]"));
    expected.push_back(Sj(names[n - 1]));
    expected.push_back(std::to_string(counts[n - 1]) + Sj("語"));
  }
  expected.push_back(Sj("決定"));
  EXPECT_EQ(TextsOn(Session_.BackBitmap), expected);
  // Only texts drawn onto the back bitmap's surface are checked: every one of them uses height 18.
  for (const auto& drawn : Host_.Drawn) {
    if (drawn.Surface == Session_.BackBitmap.Surface().Pixels) {
      EXPECT_EQ(drawn.Height, 18);
    }
  }
  // Columns are grey gradients on white; the gaps between them stay white.
  EXPECT_TRUE(SamePixel(Session_.BackBitmap.Pixels[50][30], MakePixel(220, 220, 220)));
  // Column 1's bottom-right pixel holds the darkest gradient value, 200. Column 135 is the white
  // gap that is also used as a missed click below. Pixel (430, 370) is the top-left corner of the
  // decide button, which starts at the same 220 grey.
  EXPECT_TRUE(SamePixel(Session_.BackBitmap.Pixels[349][129], MakePixel(200, 200, 200)));
  EXPECT_TRUE(SamePixel(Session_.BackBitmap.Pixels[200][135], PixelWhite));
  EXPECT_TRUE(SamePixel(Session_.BackBitmap.Pixels[370][430], MakePixel(220, 220, 220)));
}

TEST_F(RangeScreen, AClickedLevelGrowsOrShrinksTheRange) {
  struct Case {
    std::pair<int, int> Before;
    int Level;
    std::pair<int, int> After;
  };
  // A level above LevelTo raises LevelTo, and one below LevelFrom lowers LevelFrom. A level inside
  // the range, its ends included, shrinks the range to that single level; so {3, 4} clicked on 4
  // becomes {4, 4}, not {3, 4}.
  const Case cases[] = {
      {{1, 3}, 5, {1, 5}},  // above the range: grows upwards
      {{1, 3}, 2, {2, 2}},  // inside: shrinks to that level
      {{2, 2}, 1, {1, 2}},  // below: grows downwards
      {{2, 2}, 2, {2, 2}}, {{3, 4}, 4, {4, 4}}, {{3, 4}, 3, {3, 3}}, {{4, 5}, 1, {1, 5}},
  };
  for (const Case& c : cases) {
    ShowRange(c.Before.first, c.Before.second);
    // Clearing the recordings leaves only this click's sound for SoundPaths.
    Host_.ClearRecordings();
    ClickAt(ColumnX(c.Level), kColumnY);
    EXPECT_EQ(Range(), c.After) << "level " << c.Level << " on " << c.Before.first << ".."
                                << c.Before.second;
    EXPECT_EQ(SoundPaths(), std::vector<std::string>{std::string(txt::kWavePopon)});
    EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kRangeSettings);
    int total = 0;
    // The expected total is summed from LevelWordCount, so it does not depend on the counts table
    // of the first test.
    for (int n = c.After.first; n <= c.After.second; ++n) total += LevelWordCount(n);
    EXPECT_EQ(TotalLines().at(0), Sj("全") + std::to_string(total) + Sj("語"))
        << "the new range is drawn at once";
  }
}

TEST_F(RangeScreen, TheNewGameSequenceOfClicks) {
  ShowRange(1, 3);
  ClickAt(ColumnX(5), kColumnY);
  EXPECT_EQ(Range(), std::make_pair(1, 5));
  ShowRange(1, 3);
  ClickAt(ColumnX(2), kColumnY);
  EXPECT_EQ(Range(), std::make_pair(2, 2));
  ClickAt(ColumnX(1), kColumnY);
  EXPECT_EQ(Range(), std::make_pair(1, 2));
  // For {1, 2} the total is 786 + 1778 = 2564, and 2564 / 25 = 102.56 rounds up to 103 per stage.
  EXPECT_EQ(TotalLines(),
            (std::vector<std::string>{Sj("全2564語"), Sj("＝ 約103語 × 25ステージ")}));
}

TEST_F(RangeScreen, ClicksOutsideTheColumnsAndTheButtonDoNothing) {
  ShowRange(1, 3);
  Host_.ClearRecordings();
  // Each miss sits just outside a half-open rect. 135 is the gap, 29 is left of column 1 and 130
  // is its excluded right edge. Rows 49 and 350 lie above and below the columns. For the button, x
  // 420 is left of 430, x 570 is the excluded right edge (430 + 140) and y 420 is the excluded
  // bottom edge (370 + 50).
  const std::pair<int, int> misses[] = {{135, 200}, {29, 200},  {130, 200}, {300, 49},
                                        {300, 350}, {420, 395}, {570, 395}, {500, 420}};
  for (auto [x, y] : misses) {
    ClickAt(x, y);
    EXPECT_EQ(Range(), std::make_pair(1, 3)) << x << "," << y;
    EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kRangeSettings);
  }
  // A miss plays no sound at all.
  EXPECT_TRUE(Host_.Sounds().empty());
}

TEST_F(RangeScreen, TotalsCountTheWordsOfTheRangeAndTheirShareOfAStage) {
  struct Case {
    int From, To;
    const char* Total;
    const char* PerStage;
  };
  // Per stage is the total divided by 25, rounded up. For example, 7454 / 25 = 298.16 gives 299
  // and 786 / 25 = 31.44 gives 32. For {3, 2} the level loop sums nothing, so the total is 0.
  const Case cases[] = {
      {1, 3, "全4660語", "＝ 約187語 × 25ステージ"}, {1, 5, "全7454語", "＝ 約299語 × 25ステージ"},
      {5, 5, "全1274語", "＝ 約51語 × 25ステージ"},  {1, 1, "全786語", "＝ 約32語 × 25ステージ"},
      {3, 2, "全0語", "＝ 約0語 × 25ステージ"},  // an upper end below the lower: no words
  };
  for (const Case& c : cases) {
    ShowRange(c.From, c.To);
    EXPECT_EQ(TotalLines(), (std::vector<std::string>{Sj(c.Total), Sj(c.PerStage)}))
        << c.From << ".." << c.To;
  }
}

TEST_F(RangeScreen, WordsPerStageRoundUp) {
  // This is ceil(total / 25): 25 gives 1 and 26 gives 2, and an exact 7450 gives 298 with nothing
  // added.
  const std::pair<int, int> cases[] = {{0, 0},  {1, 1},  {25, 1},     {26, 2},
                                       {50, 2}, {51, 3}, {4660, 187}, {7450, 298}};
  for (auto [total, per_stage] : cases) EXPECT_EQ(WordsPerStage(total), per_stage) << total;
}

// With the range 1 to 3, levels 4 and 5 are outside it and drawn pale; hovering level 5 must tint
// it even so.
TEST_F(RangeScreen, HoverTintsTheWholeColumnRedAlsoWhenPaled) {
  ShowRange(1, 3);
  Program_->TrackMouse(ColumnX(5), kColumnY);
  const Rect& hovered = LevelRects[5];
  const Rect& paled = LevelRects[4];
  for (int y = hovered.Top; y < hovered.Bottom; ++y) {
    for (int x = hovered.Left; x < hovered.Right; ++x) {
      const Pixel pixel = Session_.MainBitmap.Pixels[y][x];
      // The tint halves green and blue and pulls red towards 255, so red ends well above green,
      // while green and blue stay equal as they were in the grey.
      ASSERT_GT(pixel.Red, pixel.Green + 50) << x << "," << y;
      ASSERT_EQ(pixel.Green, pixel.Blue) << x << "," << y;
    }
  }
  for (int y = paled.Top; y < paled.Bottom; ++y) {
    for (int x = paled.Left; x < paled.Right; ++x) {
      const Pixel pixel = Session_.MainBitmap.Pixels[y][x];
      // Paling pulls each channel halfway towards white, rounding up, so a grey stays grey and
      // never drops below 128, the value black turns into.
      ASSERT_TRUE(pixel.Red == pixel.Green && pixel.Green == pixel.Blue) << x << "," << y;
      ASSERT_GE(pixel.Red, 128) << x << "," << y;
    }
  }
  // Top row of the gradient (220): tinted to (237, 110, 110), then paled.
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[50][470], MakePixel(246, 183, 183)));
  // Column 4 is only paled: (220 + 256) / 2 = 238. The hovered column 5 is tinted first to (237,
  // 110, 110) and then paled: (237 + 256) / 2 = 246 and (110 + 256) / 2 = 183.
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[50][360], MakePixel(238, 238, 238)));
  // The window pixel shows that a mouse move also copies the redraw to the window.
  EXPECT_TRUE(SamePixel(Host_.WindowPixel(470, 50), MakePixel(246, 183, 183)))
      << "a move presents the redraw";

  // Column 1 is inside the range, so it gets the plain tint, (220 + 255) / 2 = 237 with 220 / 2 =
  // 110, and column 5 falls back to paled only.
  Program_->TrackMouse(ColumnX(1), kColumnY);
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[50][30], MakePixel(237, 110, 110)));
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[50][470], MakePixel(238, 238, 238)))
      << "the tint follows the mouse";
  // Over the gap nothing is hovered, so no column carries a tint.
  Program_->TrackMouse(135, kColumnY);
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[50][30], MakePixel(220, 220, 220)));
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[200][135], PixelWhite));
}

TEST_F(RangeScreen, HoverTintsTheDecideButton) {
  ShowRange(1, 3);
  Program_->TrackMouse(430, 370);
  // The button spans x 430 to 569 and y 370 to 419; the row just above it stays white.
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[370][430], MakePixel(237, 110, 110)));
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[369][430], PixelWhite));
  // x 570 is the button's excluded right edge, so the tint is gone.
  Program_->TrackMouse(570, 370);
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[370][430], MakePixel(220, 220, 220)));
}

TEST_F(RangeScreen, DecideRebuildsThePoolsAndShowsTheStageSelect) {
  ShowRange(1, 3);
  // The pools are built for 1 to 3 first, so the test can show that deciding rebuilds them for the
  // new range.
  BuildBattleStages(CurrentGame_, BattleStages_);
  ClickAt(ColumnX(2), kColumnY);
  // From {1, 3}, a click on 2 shrinks the range to {2, 2} and a click on 4 then raises it to {2,
  // 4}.
  ClickAt(ColumnX(4), kColumnY);
  ASSERT_EQ(Range(), std::make_pair(2, 4));
  Host_.ClearRecordings();
  ClickAt(500, 395);
  EXPECT_EQ(SoundPaths(), std::vector<std::string>{std::string(txt::kWaveGaso)});
  EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kStageSelect);
  const int pooled =
      std::accumulate(BattleStages_.begin(), BattleStages_.end(), 0,
                      [](int sum, const BattleStageWords& pool) { return sum + pool.Count; });
  // All pools together hold exactly the words of levels 2 to 4: 1778 + 2096 + 1520 = 5394.
  EXPECT_EQ(pooled, 1778 + 2096 + 1520);
  EXPECT_EQ(BattleStages_[0].SourceStage[0], 4) << "levels 2..4 begin at source stage 4";
  EXPECT_TRUE(DrawnOn(Session_.BackBitmap, Sj("ステージを選択してください。")));
}

TEST_F(RangeScreen, OnATitleSizedMainBitmapTheScreenIsCopiedAtThatSize) {
  // A smaller, black main bitmap keeps its own size: the screen is cropped into it, not scaled.
  Session_.MainBitmap.SetSize(320, 200);
  Session_.MainBitmap.Fill(PixelBlack);
  // The mouse is placed over column 1 before the screen is shown, so the first draw already
  // carries the hover tint.
  Session_.MouseX = ColumnX(1);
  Session_.MouseY = kColumnY;
  ShowRange(1, 3);
  ASSERT_EQ(Session_.MainBitmap.Width(), 320);
  ASSERT_EQ(Session_.MainBitmap.Height(), 200);
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[0][0], PixelWhite));
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[50][30], MakePixel(237, 110, 110)));
  // Row 199 holds column 2's gradient value for that row. It lies about halfway between 220 at row
  // 50 and 200 at row 349, which shows the picture is cropped rather than shrunk.
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[199][250], MakePixel(210, 210, 210)));
}

}  // namespace
}  // namespace wf::test
