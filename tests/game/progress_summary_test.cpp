// The progress figures of a game record: per level, per battle stage, word lives, the hardest
// words in their order, the export's word selection, percentages and bar lengths.
#include "game/progress_summary.h"

#include <memory>

#include "tests/common/progress_fixture.h"
#include "tests/game/battle_fixture.h"

namespace wf::test {
namespace {

// The fixture places the synthetic vocabulary, fills CurrentGame_ from the progress fixture and
// derives BattleStages_ from that record. Every figure in these tests comes from that one record.
class ProgressSummaryTest : public HeadlessTest {
 protected:
  ProgressSummaryTest() {
    PlaceSyntheticWords(Dictionaries_);
    SetProgressFixture(CurrentGame_);
    BuildBattleStages(CurrentGame_, BattleStages_);
  }
  // Summarizes with at most the given number of entries in the hardest-word list, ten by default.
  ProgressSummary Summary(int hardest = 10) const {
    return SummarizeProgress(CurrentGame_, BattleStages_, Dictionaries_, hardest);
  }
  static std::string NameOf(int synthetic_index) { return SyntheticWordName(synthetic_index); }
};

TEST_F(ProgressSummaryTest, LevelsSplitIntoSealedAliveAndOutsideTheRange) {
  const ProgressSummary summary = Summary();
  struct Want {
    int Sealed, Alive, Outside;
  };
  // The levels hold 786, 1778, 2096, 1520 and 1274 words, so the range 1..3 gives 4660. Level 4 is
  // outside the range, yet its 152 sealed words count as sealed, not as outside.
  const Want want[] = {{393, 393, 0}, {0, 1778, 0}, {0, 2096, 0}, {152, 0, 1368}, {0, 0, 1274}};
  for (int level = 1; level <= 5; ++level) {
    const LevelFigures& got = summary.Levels[static_cast<std::size_t>(level - 1)];
    EXPECT_EQ(got.Sealed, want[level - 1].Sealed) << level;
    EXPECT_EQ(got.Alive, want[level - 1].Alive) << level;
    EXPECT_EQ(got.Outside, want[level - 1].Outside) << level;
  }
  EXPECT_EQ(summary.LevelFrom, 1);
  EXPECT_EQ(summary.LevelTo, 3);
  EXPECT_EQ(summary.RangeWords, 4660);
  // 393 of 786 is exactly 50 percent, and 1368 of 1520 is exactly 90.
  EXPECT_EQ(Percent(summary.Levels[0].Sealed, summary.Levels[0].Total()), 50);
  EXPECT_EQ(Percent(summary.Levels[3].Outside, summary.Levels[3].Total()), 90);
}

TEST_F(ProgressSummaryTest, StagesAndLivesOfTheRange) {
  const ProgressSummary summary = Summary();
  EXPECT_EQ(summary.ClearedStages, 3);
  for (int b = 1; b <= 25; ++b) {
    EXPECT_EQ(summary.Stages[static_cast<std::size_t>(b - 1)].Cleared, b == 1 || b == 2 || b == 5)
        << b;
  }
  // Levels 1..3 cut into pools of 186 or 187: pools 1 and 2 hold words 1..262 of source stage 1
  // and words 1..110 of source stage 2, all sealed; pool 3 starts at word 111 of stage 2.
  EXPECT_EQ(summary.Stages[0].Words, 186);
  EXPECT_EQ(summary.Stages[0].Sealed, 186);
  EXPECT_EQ(summary.Stages[1].Sealed, summary.Stages[1].Words);
  // The 393 sealed level-1 words are all 262 of source stage 1 plus words 1..131 of stage 2. Pool
  // 3 starts at word 111, so it holds 131 - 110 = 21 of them.
  EXPECT_EQ(summary.Stages[2].Sealed, 131 - 110);
  EXPECT_EQ(summary.Stages[24].Sealed, 0);
  int pooled = 0;
  for (const BattleStageFigures& stage : summary.Stages) pooled += stage.Words;
  EXPECT_EQ(pooled, 4660);

  // Lives are indexed 0 to 10. The sealed words sit at 0 and the five hardest words at 10, 9, 9, 4
  // and 3; every other word of the range is at 1.
  std::array<int, 11> lives{};
  lives[0] = 393;
  lives[10] = 1;
  lives[9] = 2;
  lives[4] = 1;
  lives[3] = 1;
  lives[1] = 4660 - 393 - 5;
  EXPECT_EQ(summary.Lives, lives);
}

TEST_F(ProgressSummaryTest, HardestWordsAreThoseMissedMoreThanHitByLifeThenStageThenNumber) {
  const ProgressSummary summary = Summary(7);
  // Five words of the range rose above the start life; the others are at life 1 or sealed.
  ASSERT_EQ(summary.Hardest.size(), 5u);
  struct Want {
    int Stage, Number, Life, Level, Index;
  };
  // Higher life comes first. The two words at life 9 are then ordered by source stage, 4 before
  // 10.
  const Want want[] = {{3, 7, 10, 1, kHardestSyntheticIndex[0]},
                       {4, 5, 9, 2, kHardestSyntheticIndex[1]},
                       {10, 1, 9, 3, kHardestSyntheticIndex[2]},
                       {5, 2, 4, 2, kHardestSyntheticIndex[3]},
                       {6, 3, 3, 2, kHardestSyntheticIndex[4]}};
  for (std::size_t i = 0; i < 5; ++i) {
    const WordFigures& got = summary.Hardest[i];
    EXPECT_EQ(got.SourceStage, want[i].Stage) << i;
    EXPECT_EQ(got.Number, want[i].Number) << i;
    EXPECT_EQ(got.Life, want[i].Life) << i;
    EXPECT_EQ(got.Level, want[i].Level) << i;
    EXPECT_EQ(got.Word, NameOf(want[i].Index)) << i;
    EXPECT_EQ(got.Meaning, SyntheticMeaning(want[i].Index)) << i;
  }
  // Asking for seven still gives only the five that exist, while smaller limits cut the list from
  // its end.
  EXPECT_EQ(Summary(3).Hardest.size(), 3u);
  EXPECT_EQ(Summary(0).Hardest.size(), 0u);
  EXPECT_GT(summary.AliveInRange(), 0);
}

TEST_F(ProgressSummaryTest, RangeWordsFilterByLifeAndLevel) {
  // Threshold 3 finds the five hardest words, since all others are at life 1 or 0. Restricted to
  // level 2, three remain, still ordered from life 9 down to 3.
  EXPECT_EQ(RangeWordsByLife(CurrentGame_, Dictionaries_, 3).size(), 5u);
  const std::vector<WordFigures> level2 = RangeWordsByLife(CurrentGame_, Dictionaries_, 3, 2);
  ASSERT_EQ(level2.size(), 3u);
  EXPECT_EQ(level2[0].Life, 9);
  EXPECT_EQ(level2[2].Life, 3);
  EXPECT_TRUE(RangeWordsByLife(CurrentGame_, Dictionaries_, 1, 5).empty()) << "outside the range";
  // Threshold 0 takes every level-1 word. The last one is the sealed word with the highest stage
  // and number, stage 2 number 131.
  const std::vector<WordFigures> all_level1 = RangeWordsByLife(CurrentGame_, Dictionaries_, 0, 1);
  ASSERT_EQ(all_level1.size(), 786u);
  EXPECT_EQ(all_level1.back().Life, 0);
  EXPECT_EQ(all_level1.back().SourceStage, 2);
  EXPECT_EQ(all_level1.back().Number, 131);
}

TEST(ProgressBars, PercentRoundsHalfUpAndBarsFillTheirLength) {
  // 1/3 rounds down to 33, 2/3 rounds up to 67, and 1/200 (exactly 0.5) rounds up to 1. A zero
  // total gives 0.
  EXPECT_EQ(Percent(1, 3), 33);
  EXPECT_EQ(Percent(2, 3), 67);
  EXPECT_EQ(Percent(1, 200), 1);
  EXPECT_EQ(Percent(0, 0), 0);
  EXPECT_EQ(Percent(1274, 1274), 100);
  struct Case {
    LevelFigures Level;
    int Length;
    std::array<int, 3> Want;
  };
  // In every case with a nonzero total, the three lengths add up to the full length. 1/1/1 over
  // 100 gives 33 + 34 + 33, and 1/998/1 over 300 gives 0 + 300 + 0, because each end share is
  // under one unit.
  const Case cases[] = {{{393, 393, 0}, 300, {150, 150, 0}}, {{152, 0, 1368}, 300, {30, 0, 270}},
                        {{0, 0, 1274}, 300, {0, 0, 300}},    {{1, 1, 1}, 100, {33, 34, 33}},
                        {{1, 0, 2}, 100, {33, 0, 67}},       {{0, 0, 0}, 300, {0, 0, 0}},
                        {{1, 998, 1}, 300, {0, 300, 0}}};
  for (const Case& c : cases) {
    EXPECT_EQ(BarLengths(c.Level, c.Length), c.Want)
        << c.Level.Sealed << "/" << c.Level.Alive << "/" << c.Level.Outside;
  }
}

}  // namespace
}  // namespace wf::test
