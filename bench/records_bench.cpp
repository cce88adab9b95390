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
  Records() : Session_((wf::SetHost(&Platform_), std::make_unique<wf::ScreenSession>())) {
    wf::WordPlacement placement(Game_->Words);
    wf::LoadReport report;
    for (const auto& w : wf::test::SyntheticWords()) {
      placement.AddWord(w.Level, w.Word, w.Meaning, report);
    }
    wf::test::SetProgressFixture(Game_->Record);
    Game_->Record.LevelTo = 5;  // every word in the range
    wf::BuildBattleStages(Game_->Record, Game_->BattleStages);
  }
  ~Records() {
    Session_.reset();
    wf::SetHost(nullptr);
  }
  wf::ProgressSummary Summary() const {
    return wf::SummarizeProgress(Game_->Record, Game_->BattleStages, Game_->Words,
                                 wf::kHardestWordsShown);
  }
  wf::OffscreenBitmap& Screen() { return Session_->MainBitmap; }

 private:
  wf::HeadlessPlatform Platform_;
  std::unique_ptr<wf::ScreenSession> Session_;
  std::unique_ptr<wf::Game> Game_ = std::make_unique<wf::Game>();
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
