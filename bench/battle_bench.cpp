// Battle screen speed: a mouse move over the question screen (copies and tints only), the
// answer screen's move, and drawing a new question with its eight strips for comparison.
#include <benchmark/benchmark.h>

#include "draw/battle_screen.h"
#include "draw/screen_common.h"
#include "game/battle_rules.h"
#include "game/game_data.h"
#include "game/merged_file_loader.h"
#include "game/random.h"
#include "game/saving.h"
#include "game/stage_pools.h"
#include "platform/headless/headless_platform.h"
#include "shell/main_form.h"
#include "tests/common/synthetic_words.h"

namespace {

// A question of stage 1 on screen, two of its rows long enough to pan.
class Battle {
 public:
  Battle() {
    wf::SetHost(&platform_);
    wf::InitScreens();
    wf::ResetWordPlacement();
    for (const auto& w : wf::test::SyntheticWords()) wf::AddWord(w.level, w.word, w.meaning);
    wf::CurrentGame = wf::GameData{};
    wf::NewGame();
    wf::BuildStagePools();
    wf::SetRandomSeed(1);
    wf::StartStage();
    wf::Dictionary& words = wf::Dictionaries[wf::CurrentGame.QuestionStage - 1];
    std::string long_meaning;
    wf::ToCp932("長い意味の行、左右に動く、", long_meaning);
    for (int row : {2, 6}) {
      std::string& meaning = words.Meanings[wf::CurrentGame.Choices[row - 1] - 1];
      while (meaning.size() < 120) meaning += long_meaning;
    }
  }
  ~Battle() {
    wf::FreeScreens();
    wf::SetHost(nullptr);
  }

 private:
  wf::HeadlessPlatform platform_;
};

// Moves across the rows and the button, one pixel column further each time.
void MoveAcross(benchmark::State& state) {
  int step = 0;
  for (auto _ : state) {
    wf::TrackMouse(step % 600, 55 + (step * 7) % 330);
    ++step;
    benchmark::ClobberMemory();
  }
}

void BM_QuestionMouseMove(benchmark::State& state) {
  Battle battle;
  wf::SetScreenState(wf::Screen::kQuestion);
  MoveAcross(state);
}
BENCHMARK(BM_QuestionMouseMove)->Unit(benchmark::kMicrosecond);

void BM_AnswerMouseMove(benchmark::State& state) {
  Battle battle;
  wf::SetScreenState(wf::Screen::kAnswer);
  MoveAcross(state);
}
BENCHMARK(BM_AnswerMouseMove)->Unit(benchmark::kMicrosecond);

void BM_DrawQuestionScreen(benchmark::State& state) {
  Battle battle;
  wf::CurrentGame.ScreenState = wf::Screen::kQuestion;
  for (auto _ : state) {
    wf::DrawScreen();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawQuestionScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
