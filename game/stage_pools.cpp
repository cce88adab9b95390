#include "game/stage_pools.h"

#include "support/assertion.h"

namespace wf {

std::array<TStagePool, kBattleStageCount> StagePools;

namespace {
constexpr const char* kUnit = "UnitData";
}

int LevelWordCount(int level) {
  KILN_ASSERT(level >= 1 && level <= kLevelCount, kUnit);
  int total = 0;
  for (int s = 1; s <= kSourceStageCount; ++s) {
    if (StageLevel[s - 1] == level) total += StageWordCount[s - 1];
  }
  return total;
}

void BuildStagePools() {
  const int from = GameData.LevelFrom;
  const int to = GameData.LevelTo;
  KILN_ASSERT(from >= 1 && from <= to && to <= kLevelCount, kUnit);

  int s = 1;
  while (StageLevel[s - 1] < from) ++s;
  int total = 0;
  for (int level = from; level <= to; ++level) total += LevelWordCount(level);

  for (TStagePool& pool : StagePools) pool.Count = 0;
  int n = 1;
  for (int j = 1; j <= total; ++j) {
    const int p = (25 * j - 1) / total + 1;
    TStagePool& pool = StagePools[static_cast<std::size_t>(p - 1)];
    pool.Word[static_cast<std::size_t>(pool.Count)] = n;
    pool.SourceStage[static_cast<std::size_t>(pool.Count)] = static_cast<std::uint8_t>(s);
    ++pool.Count;
    if (++n > StageWordCount[s - 1]) {
      ++s;
      n = 1;
    }
  }
}

void RemoveCurrentQuestion() {
  const int index = GameData.QuestionIndex;
  const int count = GameData.PoolCount;
  KILN_ASSERT(index >= 1 && index <= count && count <= kMaxPoolEntries, kUnit);
  // Entry k + 1 moves to entry k (0-based: index k to k - 1).
  for (int k = index; k < count; ++k) {
    GameData.PoolWord[k - 1] = GameData.PoolWord[k];
    GameData.PoolStage[k - 1] = GameData.PoolStage[k];
  }
  --GameData.PoolCount;
}

void AddCurrentToMissed() {
  const int index = GameData.QuestionIndex;
  KILN_ASSERT(index >= 1 && index <= GameData.PoolCount, kUnit);
  KILN_ASSERT(GameData.MissedCount >= 0 && GameData.MissedCount < kMaxPoolEntries, kUnit);
  GameData.MissedWord[GameData.MissedCount] = GameData.PoolWord[index - 1];
  GameData.MissedStage[GameData.MissedCount] = GameData.PoolStage[index - 1];
  ++GameData.MissedCount;
}

}  // namespace wf
