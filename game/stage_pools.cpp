#include "game/stage_pools.h"

#include "support/assertion.h"

namespace wf {

namespace {
constexpr const char* kCheckArea = "game/stage_pools";
}

int LevelWordCount(int level) {
  WF_ASSERT(level >= 1 && level <= kLevelCount, kCheckArea);
  int total = 0;
  for (int s = 1; s <= kSourceStageCount; ++s) {
    if (StageLevel[s - 1] == level) total += StageWordCount[s - 1];
  }
  return total;
}

void BuildStagePools(const GameData& record, BattleStagePools& pools) {
  const int from = record.LevelFrom;
  const int to = record.LevelTo;
  WF_ASSERT(from >= 1 && from <= to && to <= kLevelCount, kCheckArea);

  int s = 1;
  while (StageLevel[s - 1] < from) ++s;
  int total = 0;
  for (int level = from; level <= to; ++level) total += LevelWordCount(level);

  for (StagePool& pool : pools) pool.Count = 0;
  int n = 1;
  for (int j = 1; j <= total; ++j) {
    const int p = (25 * j - 1) / total + 1;
    StagePool& pool = pools[static_cast<std::size_t>(p - 1)];
    pool.Word[static_cast<std::size_t>(pool.Count)] = n;
    pool.SourceStage[static_cast<std::size_t>(pool.Count)] = static_cast<std::uint8_t>(s);
    ++pool.Count;
    if (++n > StageWordCount[s - 1]) {
      ++s;
      n = 1;
    }
  }
}

void RemoveCurrentQuestion(GameData& record) {
  const int index = record.QuestionIndex;
  const int count = record.PoolCount;
  WF_ASSERT(index >= 1 && index <= count && count <= kMaxPoolEntries, kCheckArea);
  // Entry k + 1 moves to entry k (0-based: index k to k - 1).
  for (int k = index; k < count; ++k) {
    record.PoolWord[k - 1] = record.PoolWord[k];
    record.PoolStage[k - 1] = record.PoolStage[k];
  }
  --record.PoolCount;
}

void AddCurrentToMissed(GameData& record) {
  const int index = record.QuestionIndex;
  WF_ASSERT(index >= 1 && index <= record.PoolCount, kCheckArea);
  WF_ASSERT(record.MissedCount >= 0 && record.MissedCount < kMaxPoolEntries, kCheckArea);
  record.MissedWord[record.MissedCount] = record.PoolWord[index - 1];
  record.MissedStage[record.MissedCount] = record.PoolStage[index - 1];
  ++record.MissedCount;
}

}  // namespace wf
