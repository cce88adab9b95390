// The 25 battle stage pools and the question pool edits.
#include "game/stage_pools.h"

#include "tests/game/game_test_support.h"

namespace wf::test {
namespace {

class StagePoolsTest : public HeadlessTest {};

// One level range and what BuildStagePools must make of it: from..to are levels, total is the word
// count across all 25 pools, and every pool's count must lie within smallest..largest.
struct PoolCase {
  int from;
  int to;
  int total;
  int smallest;
  int largest;
  std::vector<int> larger_pools;  // pools holding `largest` words (empty: not checked)
  int first_stage, first_word;    // first entry of pool 1
  int last_stage, last_word;      // last entry of pool 25
};

TEST_F(StagePoolsTest, CountsAndBoundariesOfTheLevelRanges) {
  // Worked split: for levels 1..5, 7454 = 25 × 298 + 4, so four pools (7, 13, 19, 25) hold 299
  // words. For level 5 alone, 1274 = 25 × 50 + 24, which leaves only pool 1 at 50.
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
    // Labels every failure inside the loop with the range, such as "1..5".
    SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
    CurrentGame.LevelFrom = static_cast<std::uint8_t>(c.from);
    CurrentGame.LevelTo = static_cast<std::uint8_t>(c.to);
    BuildStagePools(CurrentGame, StagePools);
    int total = 0;
    // Pools are numbered 1..25 in the failure messages, while StagePools is indexed from 0.
    for (int p = 1; p <= 25; ++p) {
      const int count = StagePools[p - 1].Count;
      total += count;
      EXPECT_GE(count, c.smallest) << p;
      EXPECT_LE(count, c.largest) << p;
      // When larger_pools is given, every pool not listed must hold exactly smallest words. This
      // pins down which pools take the remainder, not just how many do.
      if (!c.larger_pools.empty()) {
        const bool larger =
            std::find(c.larger_pools.begin(), c.larger_pools.end(), p) != c.larger_pools.end();
        EXPECT_EQ(count, larger ? c.largest : c.smallest) << p;
      }
    }
    EXPECT_EQ(total, c.total);
    EXPECT_EQ(StagePools[0].SourceStage[0], c.first_stage);
    EXPECT_EQ(StagePools[0].Word[0], c.first_word);
    const StagePool& last = StagePools[24];
    // Count - 1 indexes the last filled entry. In every case here Count is at least 31, so the
    // index stays in range.
    EXPECT_EQ(last.SourceStage[static_cast<std::size_t>(last.Count - 1)], c.last_stage);
    EXPECT_EQ(last.Word[static_cast<std::size_t>(last.Count - 1)], c.last_word);
  }
  // Levels 1..3: pool 1 is words 1..186 of source stage 1.
  CurrentGame.LevelFrom = 1;
  CurrentGame.LevelTo = 3;
  BuildStagePools(CurrentGame, StagePools);
  ASSERT_EQ(StagePools[0].Count, 186);
  for (int k = 1; k <= 186; ++k) {
    EXPECT_EQ(StagePools[0].Word[static_cast<std::size_t>(k - 1)], k);
    EXPECT_EQ(StagePools[0].SourceStage[static_cast<std::size_t>(k - 1)], 1);
  }
}

TEST_F(StagePoolsTest, EveryWordOfTheRangeStandsInExactlyOnePoolInOrder) {
  for (int from = 1; from <= 5; ++from) {
    for (int to = from; to <= 5; ++to) {
      CurrentGame.LevelFrom = static_cast<std::uint8_t>(from);
      CurrentGame.LevelTo = static_cast<std::uint8_t>(to);
      BuildStagePools(CurrentGame, StagePools);
      // s and n step through the range's source stages and their words from 1. The pools, read in
      // order, must follow them with no gap or repeat across pool boundaries.
      int s = LevelStartStage[from - 1];
      int n = 1;
      for (const StagePool& pool : StagePools) {
        for (int k = 0; k < pool.Count; ++k) {
          ASSERT_EQ(pool.SourceStage[static_cast<std::size_t>(k)], s);
          ASSERT_EQ(pool.Word[static_cast<std::size_t>(k)], n);
          // After a stage's last word, the walk moves on to word 1 of the next stage.
          if (++n > StageWordCount[s - 1]) {
            ++s;
            n = 1;
          }
        }
      }
      // The walk must stop exactly at the first stage of the level after to, or at 26, one past
      // stage 25, when the range ends at level 5. n back at 1 shows that the last stage was used
      // whole.
      EXPECT_EQ(s, to == 5 ? 26 : LevelStartStage[to]) << from << ".." << to;
      EXPECT_EQ(n, 1);
    }
  }
}

TEST_F(StagePoolsTest, LevelWordCounts) {
  // The running sums match the totals above: 786 + 1778 + 2096 = 4660 for levels 1..3, 1778 + 2096
  // + 1520 = 5394 for levels 2..4, and all five together give 7454.
  const std::array<int, 5> expected = {786, 1778, 2096, 1520, 1274};
  for (int level = 1; level <= 5; ++level) EXPECT_EQ(LevelWordCount(level), expected[level - 1]);
}

TEST_F(StagePoolsTest, RemovingAndMissingTheCurrentQuestion) {
  CurrentGame.PoolCount = 4;
  for (int k = 1; k <= 4; ++k) {
    // Word 10k from stage k keeps each entry, and the stage that belongs to it, recognisable after
    // the entries shift.
    CurrentGame.PoolWord[k - 1] = 10 * k;
    CurrentGame.PoolStage[k - 1] = static_cast<std::uint8_t>(k);
  }
  // QuestionIndex counts from 1 here: index 2 is the entry holding word 20.
  CurrentGame.QuestionIndex = 2;
  // The miss is recorded before the removal, because the removal moves word 30 into that place.
  AddCurrentToMissed(CurrentGame);
  RemoveCurrentQuestion(CurrentGame);
  EXPECT_EQ(CurrentGame.MissedCount, 1);
  EXPECT_EQ(CurrentGame.MissedWord[0], 20);
  EXPECT_EQ(CurrentGame.MissedStage[0], 2);
  // The entries after the removed one move down one place, each keeping its stage.
  ASSERT_EQ(CurrentGame.PoolCount, 3);
  EXPECT_EQ(CurrentGame.PoolWord[0], 10);
  EXPECT_EQ(CurrentGame.PoolWord[1], 30);
  EXPECT_EQ(CurrentGame.PoolWord[2], 40);
  EXPECT_EQ(CurrentGame.PoolStage[1], 3);

  // The last entry: only the count drops.
  CurrentGame.QuestionIndex = 3;
  RemoveCurrentQuestion(CurrentGame);
  EXPECT_EQ(CurrentGame.PoolCount, 2);
  // The removed last word stays in slot 2, beyond the count.
  EXPECT_EQ(CurrentGame.PoolWord[2], 40);
  EXPECT_EQ(CurrentGame.PoolWord[1], 30);
}

}  // namespace
}  // namespace wf::test
