// Battle screen speed: a mouse move over the question screen (copies and tints only), the
// answer screen's move, and drawing a new question with its eight strips for comparison.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/battle_rules.h"
#include "game/battle_stages.h"
#include "game/merged_file_loader.h"
#include "game/saving.h"
#include "platform/headless/headless_platform.h"
#include "shell/program.h"
#include "tests/common/synthetic_words.h"

namespace {

// A question of stage 1 on screen, two of its rows long enough to pan.
class Battle {
 public:
  Battle() : Program_((wf::SetHost(&Platform_), std::make_unique<wf::Program>())) {
    wf::Game& game = Program_->CurrentGame();
    wf::WordPlacement placement(game.Words);
    wf::LoadReport report;
    for (const auto& w : wf::test::SyntheticWords()) {
      placement.AddWord(w.Level, w.Word, w.Meaning, report);
    }
    wf::NewGame(game.Record);
    wf::BuildBattleStages(game.Record, game.BattleStages);
    game.Random.Seed(1);
    wf::StartStage(game);
    wf::SourceStageWords& words = game.Words[game.Record.QuestionStage - 1];
    std::string long_meaning;
    wf::ToCp932("長い意味の行、左右に動く、", long_meaning);
    for (int row : {2, 6}) {
      std::string& meaning = words.Meanings[game.Record.Choices[row - 1] - 1];
      while (meaning.size() < 120) meaning += long_meaning;
    }
  }
  ~Battle() {
    Program_.reset();
    wf::SetHost(nullptr);
  }
  wf::Program& Program() { return *Program_; }

 private:
  wf::HeadlessPlatform Platform_;
  std::unique_ptr<wf::Program> Program_;
};

// Moves across the rows and the button, one pixel column further each time.
void MoveAcross(wf::Program& program, benchmark::State& state) {
  int step = 0;
  for (auto _ : state) {
    program.OnMouseMove(step % 600, 55 + (step * 7) % 330);
    ++step;
    benchmark::ClobberMemory();
  }
}

void BM_QuestionMouseMove(benchmark::State& state) {
  Battle battle;
  battle.Program().ShowScreen(wf::Screen::kQuestion);
  MoveAcross(battle.Program(), state);
}
BENCHMARK(BM_QuestionMouseMove)->Unit(benchmark::kMicrosecond);

void BM_AnswerMouseMove(benchmark::State& state) {
  Battle battle;
  battle.Program().ShowScreen(wf::Screen::kAnswer);
  MoveAcross(battle.Program(), state);
}
BENCHMARK(BM_AnswerMouseMove)->Unit(benchmark::kMicrosecond);

void BM_DrawQuestionScreen(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) {
    battle.Program().ShowScreen(wf::Screen::kQuestion);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawQuestionScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
