#include "game/stage_choice.h"

#include "game/progress_summary.h"
#include "support/assertion.h"

namespace wf {

void ChangeRange(GameData& record, int level) {
  const auto n = static_cast<std::uint8_t>(level);
  if (n < record.LevelFrom) {
    record.LevelFrom = n;
  } else if (n > record.LevelTo) {
    record.LevelTo = n;
  } else {
    record.LevelFrom = n;
    record.LevelTo = n;
  }
}

std::string LevelRangeText(int from, int to) {
  const auto name = [](int level) {
    return level >= 1 && level <= kLevelCount ? LevelNames[static_cast<std::size_t>(level)]
                                              : std::string_view();
  };
  if (from == to) return std::string(name(from));
  return std::string(name(from)) + std::string(txt::kRecordsRangeJoin) + std::string(name(to));
}

int RangeWordTotal(const GameData& record) {
  int total = 0;
  for (int level = record.LevelFrom; level <= record.LevelTo; ++level) {
    total += LevelWordCount(level);
  }
  return total;
}

int WordsPerStage(int total) {
  return (total + 24) / 25;
}

namespace {

bool StageCleared(const GameData& record, int stage) {
  return stage >= 1 && stage <= kBattleStageCount && record.Stages[stage - 1].Cleared != 0;
}

int CountFreeWordsOfPool(const Game& game, int stage) {
  return CountLivingPoolWords(game.Record, game.Pools[static_cast<std::size_t>(stage - 1)]);
}

}  // namespace

bool HasPrevStage(const GameData& record) {
  return record.Stage > 1;
}

bool HasNextStage(const GameData& record) {
  const int stage = record.Stage;
  return stage <= kBattleStageCount - 1 && StageCleared(record, stage);
}

int CountFreeWords(const Game& game) {
  const int stage = game.Record.Stage;
  WF_ASSERT(stage >= 1 && stage <= kAnotherStage, "game/stage_choice");
  if (stage != kAnotherStage) return CountFreeWordsOfPool(game, stage);
  int free = 0;
  for (int pool = 1; pool <= kBattleStageCount; ++pool) free += CountFreeWordsOfPool(game, pool);
  return free;
}

}  // namespace wf
