// The 25 battle stage pools and the question pool edits.
#include "game/battle_stages.h"

#include "tests/game/game_test_support.h"

namespace wf::test {
namespace {

class BattleStagesTest : public HeadlessTest {};

// One level range with the pool sizes it must give and the first and last entries of the whole
// split.
struct PoolCase {
  int From;
  int To;
  int Total;
  int Smallest;
  int Largest;
  std::vector<int> LargerPools;  // pools holding `largest` words (empty: not checked)
  int FirstStage, FirstWord;     // first entry of pool 1
  int LastStage, LastWord;       // last entry of pool 25
};

TEST_F(BattleStagesTest, CountsAndBoundariesOfTheLevelRanges) {
  // The pool sizes differ by at most one. For example, 7454 = 25 × 298 + 4, so four pools hold
  // 299. For 5..5, 1274 = 25 × 50 + 24, so only pool 1 holds 50.
  const std::vector<PoolCase> cases = {
      {1, 3, 4660, 186, 187, {}, 1, 1, 16, 300},
      {1, 5, 7454, 298, 299, {7, 13, 19, 25}, 1, 1, 25, 319},
      {5,
       5,
       1274,
       50,
       51,
       {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
       22,
       1,
       25,
       319},
      {2, 4, 5394, 215, 216, {}, 4, 1, 21, 304},
      {1, 1, 786, 31, 32, {}, 1, 1, 3, 262},
  };
  for (const PoolCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.From) + ".." + std::to_string(c.To));
    CurrentGame_.LevelFrom = static_cast<std::uint8_t>(c.From);
    CurrentGame_.LevelTo = static_cast<std::uint8_t>(c.To);
    BuildBattleStages(CurrentGame_, BattleStages_);
    int total = 0;
    for (int p = 1; p <= 25; ++p) {
      const int count = BattleStages_[p - 1].Count;
      total += count;
      EXPECT_GE(count, c.Smallest) << p;
      EXPECT_LE(count, c.Largest) << p;
      // When LargerPools is given, each pool must be exactly the smaller or the larger size,
      // depending on whether it is listed.
      if (!c.LargerPools.empty()) {
        const bool larger =
            std::find(c.LargerPools.begin(), c.LargerPools.end(), p) != c.LargerPools.end();
        EXPECT_EQ(count, larger ? c.Largest : c.Smallest) << p;
      }
    }
    EXPECT_EQ(total, c.Total);
    EXPECT_EQ(BattleStages_[0].SourceStage[0], c.FirstStage);
    EXPECT_EQ(BattleStages_[0].Word[0], c.FirstWord);
    const BattleStageWords& last = BattleStages_[24];
    EXPECT_EQ(last.SourceStage[static_cast<std::size_t>(last.Count - 1)], c.LastStage);
    EXPECT_EQ(last.Word[static_cast<std::size_t>(last.Count - 1)], c.LastWord);
  }
  // Levels 1..3: pool 1 is words 1..186 of source stage 1.
  CurrentGame_.LevelFrom = 1;
  CurrentGame_.LevelTo = 3;
  BuildBattleStages(CurrentGame_, BattleStages_);
  ASSERT_EQ(BattleStages_[0].Count, 186);
  for (int k = 1; k <= 186; ++k) {
    EXPECT_EQ(BattleStages_[0].Word[static_cast<std::size_t>(k - 1)], k);
    EXPECT_EQ(BattleStages_[0].SourceStage[static_cast<std::size_t>(k - 1)], 1);
  }
}

TEST_F(BattleStagesTest, EveryWordOfTheRangeStandsInExactlyOnePoolInOrder) {
  for (int from = 1; from <= 5; ++from) {
    for (int to = from; to <= 5; ++to) {
      CurrentGame_.LevelFrom = static_cast<std::uint8_t>(from);
      CurrentGame_.LevelTo = static_cast<std::uint8_t>(to);
      BuildBattleStages(CurrentGame_, BattleStages_);
      // (s, n) walks the words of the range one by one, from word 1 of the range's first source
      // stage. The 25 pools put together must match this walk exactly.
      int s = LevelStartStage[from - 1];
      int n = 1;
      for (const BattleStageWords& pool : BattleStages_) {
        for (int k = 0; k < pool.Count; ++k) {
          ASSERT_EQ(pool.SourceStage[static_cast<std::size_t>(k)], s);
          ASSERT_EQ(pool.Word[static_cast<std::size_t>(k)], n);
          if (++n > StageWordCount[s - 1]) {
            ++s;
            n = 1;
          }
        }
      }
      // The walk must stop exactly at the start of the level after the range, or at 26 past level
      // 5, with n back at 1. Otherwise a source stage was cut short or ran over.
      EXPECT_EQ(s, to == 5 ? 26 : LevelStartStage[to]) << from << ".." << to;
      EXPECT_EQ(n, 1);
    }
  }
}

TEST_F(BattleStagesTest, LevelWordCounts) {
  // These counts add up to the range totals above: 786 + 1778 + 2096 = 4660 for levels 1..3, and
  // all five give 7454.
  const std::array<int, 5> expected = {786, 1778, 2096, 1520, 1274};
  for (int level = 1; level <= 5; ++level) EXPECT_EQ(LevelWordCount(level), expected[level - 1]);
}

TEST_F(BattleStagesTest, RemovingAndMissingTheCurrentQuestion) {
  CurrentGame_.PoolCount = 4;
  for (int k = 1; k <= 4; ++k) {
    CurrentGame_.PoolWord[k - 1] = 10 * k;
    CurrentGame_.PoolStage[k - 1] = static_cast<std::uint8_t>(k);
  }
  CurrentGame_.QuestionIndex = 2;
  // The word goes onto the missed list before it is removed. Removal shifts the later entries
  // down, so afterwards index 2 would point at word 30.
  AddCurrentToMissed(CurrentGame_);
  RemoveCurrentQuestion(CurrentGame_);
  EXPECT_EQ(CurrentGame_.MissedCount, 1);
  EXPECT_EQ(CurrentGame_.MissedWord[0], 20);
  EXPECT_EQ(CurrentGame_.MissedStage[0], 2);
  ASSERT_EQ(CurrentGame_.PoolCount, 3);
  EXPECT_EQ(CurrentGame_.PoolWord[0], 10);
  EXPECT_EQ(CurrentGame_.PoolWord[1], 30);
  EXPECT_EQ(CurrentGame_.PoolWord[2], 40);
  EXPECT_EQ(CurrentGame_.PoolStage[1], 3);

  // The last entry: only the count drops.
  CurrentGame_.QuestionIndex = 3;
  RemoveCurrentQuestion(CurrentGame_);
  EXPECT_EQ(CurrentGame_.PoolCount, 2);
  // Removing the last entry only lowers the count. The old value 40 stays in the unused slot.
  EXPECT_EQ(CurrentGame_.PoolWord[2], 40);
  EXPECT_EQ(CurrentGame_.PoolWord[1], 30);
}

}  // namespace
}  // namespace wf::test
