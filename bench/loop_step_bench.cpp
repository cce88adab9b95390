// The loop step (Program::Step) on the shipped data, the same sequence bench/web_figures.js
// drives in the browser build, so that the two can be set side by side: a new game taken into
// its first question by Enter keys, then pointer moves over the question, and the click on
// "分からない" with Enter on to the next question. The headless platform stands in for the
// window: its copy to the window is a plain pixel copy, and sounds and speech are only noted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "platform/headless/headless_platform.h"
#include "shell/program.h"
#include "tests/common/temp_work_dir.h"

namespace {

// Where the browser build's pointer moves and clicks go (client pixels).
constexpr int kDontKnowX = 300;
constexpr int kDontKnowY = 360;

// The game in the installed layout, reading the shipped data/dat (its merged word file built on
// the title's click, as the game does when it is missing) and writing to a temporary folder.
class ShippedGame {
 public:
  ShippedGame() {
    const std::string home = Dir_.Path().string();
    setenv("WORDFELL_DATA_DIR", WF_SOURCE_DIR "/data", 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    wf::SetHost(&Platform_);
    wf::ChooseFileLayout();
    Program_ = std::make_unique<wf::Program>();
    Program_->Start();
    // Title, range settings (決定), stage select, stage intro: the first question.
    for (int key = 0; key < 4; ++key) Key(wf::kKeyEnter);
  }
  ~ShippedGame() {
    Program_.reset();
    wf::SetHost(nullptr);
  }
  ShippedGame(const ShippedGame&) = delete;
  ShippedGame& operator=(const ShippedGame&) = delete;

  void Move(int x, int y) {
    Platform_.QueueMove(x, y);
    Step();
  }
  void Click(int x, int y) {
    Platform_.QueueClick(x, y);
    Step();
  }
  void Key(int code) {
    Platform_.QueueKey(code);
    Step();
  }
  // The platform's notes of copies, sounds and speech grow with every step.
  void ForgetRecordings() { Platform_.ClearRecordings(); }

 private:
  void Step() {
    if (!Program_->Step()) std::abort();
  }

  wf::test::TempWorkDir Dir_;
  wf::HeadlessPlatform Platform_;
  std::unique_ptr<wf::Program> Program_;
};

template <typename Work>
double SecondsOf(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Across the rows and the button, one pixel column further each time.
void BM_StepPointerMove(benchmark::State& state) {
  ShippedGame game;
  int move = 0;
  for (auto _ : state) {
    game.Move(move % 600, 55 + (move * 7) % 330);
    ++move;
    if (move % 1000 == 0) {
      state.PauseTiming();
      game.ForgetRecordings();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_StepPointerMove)->Unit(benchmark::kMicrosecond);

// Each iteration answers one question with "分からない" and goes on with Enter; the timed step
// is the click (to the answer screen, with its cue) or the Enter (to the next question, drawn
// anew and spoken; after the last word of the pool, to nightfall and from there on).
void StepsOfAnswering(benchmark::State& state, bool time_click) {
  ShippedGame game;
  game.Move(kDontKnowX, kDontKnowY);
  for (auto _ : state) {
    const double click = SecondsOf([&] { game.Click(kDontKnowX, kDontKnowY); });
    const double next = SecondsOf([&] { game.Key(wf::kKeyEnter); });
    state.SetIterationTime(time_click ? click : next);
    game.ForgetRecordings();
  }
}

void BM_StepClickDontKnow(benchmark::State& state) {
  StepsOfAnswering(state, true);
}
BENCHMARK(BM_StepClickDontKnow)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StepOnToNextQuestion(benchmark::State& state) {
  StepsOfAnswering(state, false);
}
BENCHMARK(BM_StepOnToNextQuestion)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
