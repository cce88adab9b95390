// Opening the records screen: the figures of all 7454 words of a game in progress, and drawing
// the screen from them. It is done once per opening; the open screen costs no frame work.
#include <benchmark/benchmark.h>

#include "draw/records_screen.h"
#include "draw/screen_common.h"
#include "game/game_data.h"
#include "game/merged_file_loader.h"
#include "game/progress_summary.h"
#include "game/saving.h"
#include "game/stage_pools.h"
#include "platform/headless/headless_platform.h"
#include "tests/common/progress_fixture.h"
#include "tests/common/synthetic_words.h"

namespace {

class Records {
 public:
  Records() {
    wf::SetHost(&platform_);
    wf::InitScreens();
    wf::ResetWordPlacement();
    for (const auto& w : wf::test::SyntheticWords()) wf::AddWord(w.level, w.word, w.meaning);
    wf::CurrentGame = wf::GameData{};
    wf::test::SetProgressFixture(wf::CurrentGame);
    wf::CurrentGame.LevelTo = 5;  // every word in the range
    wf::BuildStagePools();
  }
  ~Records() {
    wf::FreeScreens();
    wf::SetHost(nullptr);
  }

 private:
  wf::HeadlessPlatform platform_;
};

void BM_SummarizeProgressOfAllWords(benchmark::State& state) {
  Records records;
  for (auto _ : state) {
    benchmark::DoNotOptimize(wf::SummarizeProgress(wf::CurrentGame, wf::StagePools,
                                                   wf::Dictionaries, wf::kHardestWordsShown));
  }
}
BENCHMARK(BM_SummarizeProgressOfAllWords)->Unit(benchmark::kMicrosecond);

void BM_DrawRecordsScreen(benchmark::State& state) {
  Records records;
  const wf::ProgressSummary summary = wf::SummarizeProgress(
      wf::CurrentGame, wf::StagePools, wf::Dictionaries, wf::kHardestWordsShown);
  wf::DrawRecordsScreen(*wf::MainBitmap, summary, true);  // fills the glyph cache
  for (auto _ : state) {
    wf::DrawRecordsScreen(*wf::MainBitmap, summary, true);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawRecordsScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
