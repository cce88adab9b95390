// A battle ready to play on the headless platform: the synthetic words placed in their stages,
// a new game's lives and the stage pools of the chosen level range.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/battle_rules.h"
#include "game/merged_file_loader.h"
#include "game/saving.h"
#include "game/stage_pools.h"
#include "tests/common/synthetic_words.h"
#include "tests/common/test_support.h"

namespace wf::test {

inline void PlaceSyntheticWords(WordTables& words) {
  WordPlacement placement(words);
  LoadReport report;
  for (const SyntheticWord& w : SyntheticWords()) {
    ASSERT_TRUE(placement.AddWord(w.level, w.word, w.meaning, report)) << report.Message;
  }
}

class BattleTest : public HeadlessTest {
 protected:
  BattleTest() {
    PlaceSyntheticWords(Dictionaries);
    NewGame(CurrentGame);
    SetLevels(1, 5);
    CurrentGame.Stage = 1;
    game_.Random.Seed(20261212);
  }

  void SetLevels(int from, int to) {
    CurrentGame.LevelFrom = static_cast<std::uint8_t>(from);
    CurrentGame.LevelTo = static_cast<std::uint8_t>(to);
    BuildStagePools(CurrentGame, StagePools);
  }
  const StagePool& Pool(int stage) const { return StagePools[stage - 1]; }
  std::uint8_t& Life(int stage, int word) {
    return CurrentGame.Stages[stage - 1].WordLife[word - 1];
  }
  void SetPoolLives(int battle_stage, std::uint8_t life) {
    const StagePool& pool = Pool(battle_stage);
    for (int i = 0; i < pool.Count; ++i) Life(pool.SourceStage[i], pool.Word[i]) = life;
  }
  // The current question's word.
  int QuestionWord() const { return CurrentGame.PoolWord[CurrentGame.QuestionIndex - 1]; }
  int WrongRow() const { return CurrentGame.CorrectChoice == 1 ? 2 : 1; }
  std::vector<std::string> SoundPaths() const {
    std::vector<std::string> paths;
    for (const auto& sound : platform_.Sounds()) paths.push_back(sound.path);
    return paths;
  }
};

}  // namespace wf::test
