// The progress figures of a game record: per level, per battle stage, word lives, the hardest
// words in their order, the export's word selection, percentages and bar lengths.
#include "game/progress_summary.h"

#include <memory>

#include "tests/common/progress_fixture.h"
#include "tests/game/battle_fixture.h"

namespace wf::test {
namespace {

class ProgressSummaryTest : public HeadlessTest {
 protected:
  ProgressSummaryTest() {
    PlaceSyntheticWords(Dictionaries);
    SetProgressFixture(CurrentGame);
    BuildStagePools(CurrentGame, StagePools);
  }
  ProgressSummary Summary(int hardest = 10) const {
    return SummarizeProgress(CurrentGame, StagePools, Dictionaries, hardest);
  }
  static std::string NameOf(int synthetic_index) { return SyntheticWordName(synthetic_index); }
};

TEST_F(ProgressSummaryTest, LevelsSplitIntoSealedAliveAndOutsideTheRange) {
  const ProgressSummary summary = Summary();
  struct Want {
    int sealed, alive, outside;
  };
  const Want want[] = {{393, 393, 0}, {0, 1778, 0}, {0, 2096, 0}, {152, 0, 1368}, {0, 0, 1274}};
  for (int level = 1; level <= 5; ++level) {
    const LevelFigures& got = summary.levels[static_cast<std::size_t>(level - 1)];
    EXPECT_EQ(got.sealed, want[level - 1].sealed) << level;
    EXPECT_EQ(got.alive, want[level - 1].alive) << level;
    EXPECT_EQ(got.outside, want[level - 1].outside) << level;
  }
  EXPECT_EQ(summary.level_from, 1);
  EXPECT_EQ(summary.level_to, 3);
  EXPECT_EQ(summary.range_words, 4660);
  EXPECT_EQ(Percent(summary.levels[0].sealed, summary.levels[0].Total()), 50);
  EXPECT_EQ(Percent(summary.levels[3].outside, summary.levels[3].Total()), 90);
}

TEST_F(ProgressSummaryTest, StagesAndLivesOfTheRange) {
  const ProgressSummary summary = Summary();
  EXPECT_EQ(summary.cleared_stages, 3);
  for (int b = 1; b <= 25; ++b) {
    EXPECT_EQ(summary.stages[static_cast<std::size_t>(b - 1)].cleared, b == 1 || b == 2 || b == 5)
        << b;
  }
  // Levels 1..3 cut into pools of 186 or 187: pools 1 and 2 hold words 1..262 of source stage 1
  // and words 1..110 of source stage 2, all sealed; pool 3 starts at word 111 of stage 2.
  EXPECT_EQ(summary.stages[0].words, 186);
  EXPECT_EQ(summary.stages[0].sealed, 186);
  EXPECT_EQ(summary.stages[1].sealed, summary.stages[1].words);
  EXPECT_EQ(summary.stages[2].sealed, 131 - 110);
  EXPECT_EQ(summary.stages[24].sealed, 0);
  int pooled = 0;
  for (const BattleStageFigures& stage : summary.stages) pooled += stage.words;
  EXPECT_EQ(pooled, 4660);

  std::array<int, 11> lives{};
  lives[0] = 393;
  lives[10] = 1;
  lives[9] = 2;
  lives[4] = 1;
  lives[3] = 1;
  lives[1] = 4660 - 393 - 5;
  EXPECT_EQ(summary.lives, lives);
}

TEST_F(ProgressSummaryTest, HardestWordsAreThoseMissedMoreThanHitByLifeThenStageThenNumber) {
  const ProgressSummary summary = Summary(7);
  // Five words of the range rose above the start life; the others are at life 1 or sealed.
  ASSERT_EQ(summary.hardest.size(), 5u);
  struct Want {
    int stage, number, life, level, index;
  };
  const Want want[] = {{3, 7, 10, 1, kHardestSyntheticIndex[0]},
                       {4, 5, 9, 2, kHardestSyntheticIndex[1]},
                       {10, 1, 9, 3, kHardestSyntheticIndex[2]},
                       {5, 2, 4, 2, kHardestSyntheticIndex[3]},
                       {6, 3, 3, 2, kHardestSyntheticIndex[4]}};
  for (std::size_t i = 0; i < 5; ++i) {
    const WordFigures& got = summary.hardest[i];
    EXPECT_EQ(got.source_stage, want[i].stage) << i;
    EXPECT_EQ(got.number, want[i].number) << i;
    EXPECT_EQ(got.life, want[i].life) << i;
    EXPECT_EQ(got.level, want[i].level) << i;
    EXPECT_EQ(got.word, NameOf(want[i].index)) << i;
    EXPECT_EQ(got.meaning, SyntheticMeaning(want[i].index)) << i;
  }
  EXPECT_EQ(Summary(3).hardest.size(), 3u);
  EXPECT_EQ(Summary(0).hardest.size(), 0u);
  EXPECT_GT(summary.AliveInRange(), 0);
}

TEST_F(ProgressSummaryTest, RangeWordsFilterByLifeAndLevel) {
  EXPECT_EQ(RangeWordsByLife(CurrentGame, Dictionaries, 3).size(), 5u);
  const std::vector<WordFigures> level2 = RangeWordsByLife(CurrentGame, Dictionaries, 3, 2);
  ASSERT_EQ(level2.size(), 3u);
  EXPECT_EQ(level2[0].life, 9);
  EXPECT_EQ(level2[2].life, 3);
  EXPECT_TRUE(RangeWordsByLife(CurrentGame, Dictionaries, 1, 5).empty()) << "outside the range";
  const std::vector<WordFigures> all_level1 = RangeWordsByLife(CurrentGame, Dictionaries, 0, 1);
  ASSERT_EQ(all_level1.size(), 786u);
  EXPECT_EQ(all_level1.back().life, 0);
  EXPECT_EQ(all_level1.back().source_stage, 2);
  EXPECT_EQ(all_level1.back().number, 131);
}

TEST(ProgressBars, PercentRoundsHalfUpAndBarsFillTheirLength) {
  EXPECT_EQ(Percent(1, 3), 33);
  EXPECT_EQ(Percent(2, 3), 67);
  EXPECT_EQ(Percent(1, 200), 1);
  EXPECT_EQ(Percent(0, 0), 0);
  EXPECT_EQ(Percent(1274, 1274), 100);
  struct Case {
    LevelFigures level;
    int length;
    std::array<int, 3> want;
  };
  const Case cases[] = {{{393, 393, 0}, 300, {150, 150, 0}}, {{152, 0, 1368}, 300, {30, 0, 270}},
                        {{0, 0, 1274}, 300, {0, 0, 300}},    {{1, 1, 1}, 100, {33, 34, 33}},
                        {{1, 0, 2}, 100, {33, 0, 67}},       {{0, 0, 0}, 300, {0, 0, 0}},
                        {{1, 998, 1}, 300, {0, 300, 0}}};
  for (const Case& c : cases) {
    EXPECT_EQ(BarLengths(c.level, c.length), c.want)
        << c.level.sealed << "/" << c.level.alive << "/" << c.level.outside;
  }
}

}  // namespace
}  // namespace wf::test
