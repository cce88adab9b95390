// A battle ready to play on the headless platform: the synthetic words placed in their stages,
// a new game's lives and the stage pools of the chosen level range.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/battle_rules.h"
#include "game/battle_stages.h"
#include "game/merged_file_loader.h"
#include "game/saving.h"
#include "tests/common/synthetic_words.h"
#include "tests/common/test_support.h"

namespace wf::test {

inline void PlaceSyntheticWords(WordTables& words) {
  WordPlacement placement(words);
  LoadReport report;
  for (const SyntheticWord& w : SyntheticWords()) {
    ASSERT_TRUE(placement.AddWord(w.Level, w.Word, w.Meaning, report)) << report.Message;
  }
}

class BattleTest : public HeadlessTest {
 protected:
  BattleTest() {
    PlaceSyntheticWords(Dictionaries_);
    NewGame(CurrentGame_);
    SetLevels(1, 5);
    CurrentGame_.Stage = 1;
    Game_.Random.Seed(20261212);
  }

  void SetLevels(int from, int to) {
    CurrentGame_.LevelFrom = static_cast<std::uint8_t>(from);
    CurrentGame_.LevelTo = static_cast<std::uint8_t>(to);
    BuildBattleStages(CurrentGame_, BattleStages_);
  }
  const BattleStageWords& Pool(int stage) const { return BattleStages_[stage - 1]; }
  std::uint8_t& Life(int stage, int word) {
    return CurrentGame_.Stages[stage - 1].WordLife[word - 1];
  }
  void SetPoolLives(int battle_stage, std::uint8_t life) {
    const BattleStageWords& pool = Pool(battle_stage);
    for (int i = 0; i < pool.Count; ++i) Life(pool.SourceStage[i], pool.Word[i]) = life;
  }
  // The current question's word.
  int QuestionWord() const { return CurrentGame_.PoolWord[CurrentGame_.QuestionIndex - 1]; }
  int WrongRow() const { return CurrentGame_.CorrectChoice == 1 ? 2 : 1; }
  std::vector<std::string> SoundPaths() const {
    std::vector<std::string> paths;
    for (const auto& sound : Platform_.Sounds()) paths.push_back(sound.Path);
    return paths;
  }
};

}  // namespace wf::test
