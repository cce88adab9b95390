// The 25 battle stage pools cut from the selected level range, and the edits of a record's
// question pool and missed list.
#pragma once

#include <array>
#include <cstdint>

#include "game/game_data.h"
#include "game/word_tables.h"

namespace wf {

// One battle stage's words in source-stage and word-number order; entry k at index k - 1.
struct StagePool {
  std::int32_t Count = 0;
  std::array<std::int32_t, kMaxPoolEntries> Word{};
  std::array<std::uint8_t, kMaxPoolEntries> SourceStage{};
};

// Battle stage b at index b - 1. Rebuilt from the record's LevelFrom..LevelTo, never saved.
using BattleStagePools = std::array<StagePool, kBattleStageCount>;

// Number of words of level L (1..5).
int LevelWordCount(int level);

void BuildStagePools(const GameData& record, BattleStagePools& pools);

// Drops pool entry QuestionIndex, moving the later entries down one place.
void RemoveCurrentQuestion(GameData& record);
// Appends the current question's word to the missed list.
void AddCurrentToMissed(GameData& record);

}  // namespace wf
