// A battle ready to play on the headless platform: the screens, the synthetic words placed in
// their stages, a new game's lives and the stage pools of the chosen level range.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "draw/screen_common.h"
#include "game/game_data.h"
#include "game/merged_file_loader.h"
#include "game/random.h"
#include "game/saving.h"
#include "game/stage_pools.h"
#include "game/word_tables.h"
#include "tests/common/synthetic_words.h"
#include "tests/common/test_support.h"

namespace wf::test {

inline void PlaceSyntheticWords() {
  ResetWordPlacement();
  for (const SyntheticWord& w : SyntheticWords()) AddWord(w.level, w.word, w.meaning);
}

class BattleTest : public HeadlessTest {
 protected:
  BattleTest() {
    InitScreens();
    MessageText.clear();
    PlaceSyntheticWords();
    NewGame();
    SetLevels(1, 5);
    CurrentGame.Stage = 1;
    SetRandomSeed(20261212);
  }
  ~BattleTest() override { FreeScreens(); }

  static void SetLevels(int from, int to) {
    CurrentGame.LevelFrom = static_cast<std::uint8_t>(from);
    CurrentGame.LevelTo = static_cast<std::uint8_t>(to);
    BuildStagePools();
  }
  static const StagePool& Pool(int stage) { return StagePools[stage - 1]; }
  static std::uint8_t& Life(int stage, int word) {
    return CurrentGame.Stages[stage - 1].WordLife[word - 1];
  }
  static void SetPoolLives(int battle_stage, std::uint8_t life) {
    const StagePool& pool = Pool(battle_stage);
    for (int i = 0; i < pool.Count; ++i) Life(pool.SourceStage[i], pool.Word[i]) = life;
  }
  // The current question's word.
  static int QuestionWord() { return CurrentGame.PoolWord[CurrentGame.QuestionIndex - 1]; }
  static int WrongRow() { return CurrentGame.CorrectChoice == 1 ? 2 : 1; }
  std::vector<std::string> SoundPaths() const {
    std::vector<std::string> paths;
    for (const auto& sound : platform_.Sounds()) paths.push_back(sound.path);
    return paths;
  }
};

}  // namespace wf::test
