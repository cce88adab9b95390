#include "game/stage_pools.h"

#include "support/assertion.h"

namespace wf {

std::array<StagePool, kBattleStageCount> StagePools;

namespace {
constexpr const char* kCheckArea = "UnitData";
}

int LevelWordCount(int level) {
  WF_ASSERT(level >= 1 && level <= kLevelCount, kCheckArea);
  int total = 0;
  for (int s = 1; s <= kSourceStageCount; ++s) {
    if (StageLevel[s - 1] == level) total += StageWordCount[s - 1];
  }
  return total;
}

void BuildStagePools() {
  const int from = CurrentGame.LevelFrom;
  const int to = CurrentGame.LevelTo;
  WF_ASSERT(from >= 1 && from <= to && to <= kLevelCount, kCheckArea);

  int s = 1;
  while (StageLevel[s - 1] < from) ++s;
  int total = 0;
  for (int level = from; level <= to; ++level) total += LevelWordCount(level);

  for (StagePool& pool : StagePools) pool.Count = 0;
  int n = 1;
  for (int j = 1; j <= total; ++j) {
    const int p = (25 * j - 1) / total + 1;
    StagePool& pool = StagePools[static_cast<std::size_t>(p - 1)];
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
  const int index = CurrentGame.QuestionIndex;
  const int count = CurrentGame.PoolCount;
  WF_ASSERT(index >= 1 && index <= count && count <= kMaxPoolEntries, kCheckArea);
  // Entry k + 1 moves to entry k (0-based: index k to k - 1).
  for (int k = index; k < count; ++k) {
    CurrentGame.PoolWord[k - 1] = CurrentGame.PoolWord[k];
    CurrentGame.PoolStage[k - 1] = CurrentGame.PoolStage[k];
  }
  --CurrentGame.PoolCount;
}

void AddCurrentToMissed() {
  const int index = CurrentGame.QuestionIndex;
  WF_ASSERT(index >= 1 && index <= CurrentGame.PoolCount, kCheckArea);
  WF_ASSERT(CurrentGame.MissedCount >= 0 && CurrentGame.MissedCount < kMaxPoolEntries, kCheckArea);
  CurrentGame.MissedWord[CurrentGame.MissedCount] = CurrentGame.PoolWord[index - 1];
  CurrentGame.MissedStage[CurrentGame.MissedCount] = CurrentGame.PoolStage[index - 1];
  ++CurrentGame.MissedCount;
}

}  // namespace wf
