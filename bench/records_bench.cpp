// Opening the records screen: the figures of all 7454 words of a game in progress, and drawing
// the screen from them. It is done once per opening; the open screen costs no frame work.
#include <benchmark/benchmark.h>

#include <memory>

#include "draw/records_screen.h"
#include "draw/screen_session.h"
#include "game/game.h"
#include "game/merged_file_loader.h"
#include "game/progress_summary.h"
#include "platform/headless/headless_platform.h"
#include "tests/common/progress_fixture.h"
#include "tests/common/synthetic_words.h"

namespace {

class Records {
 public:
  Records() : session_((wf::SetHost(&platform_), std::make_unique<wf::ScreenSession>())) {
    wf::WordPlacement placement(game_->Words);
    wf::LoadReport report;
    for (const auto& w : wf::test::SyntheticWords()) {
      placement.AddWord(w.level, w.word, w.meaning, report);
    }
    wf::test::SetProgressFixture(game_->Record);
    game_->Record.LevelTo = 5;  // every word in the range
    wf::BuildStagePools(game_->Record, game_->Pools);
  }
  ~Records() {
    session_.reset();
    wf::SetHost(nullptr);
  }
  wf::ProgressSummary Summary() const {
    return wf::SummarizeProgress(game_->Record, game_->Pools, game_->Words,
                                 wf::kHardestWordsShown);
  }
  wf::OffscreenBitmap& Screen() { return session_->MainBitmap; }

 private:
  wf::HeadlessPlatform platform_;
  std::unique_ptr<wf::ScreenSession> session_;
  std::unique_ptr<wf::Game> game_ = std::make_unique<wf::Game>();
};

void BM_SummarizeProgressOfAllWords(benchmark::State& state) {
  Records records;
  for (auto _ : state) benchmark::DoNotOptimize(records.Summary());
}
BENCHMARK(BM_SummarizeProgressOfAllWords)->Unit(benchmark::kMicrosecond);

void BM_DrawRecordsScreen(benchmark::State& state) {
  Records records;
  const wf::ProgressSummary summary = records.Summary();
  wf::DrawRecordsScreen(records.Screen(), summary, true);  // fills the glyph cache
  for (auto _ : state) {
    wf::DrawRecordsScreen(records.Screen(), summary, true);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawRecordsScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
