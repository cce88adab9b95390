// The title click's word and game data work on a full-size synthetic data set, the stage pools
// and the save payload's check bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/battle_stages.h"
#include "platform/headless/headless_platform.h"
#include "shell/program.h"
#include "support/save_file.h"
#include "tests/common/synthetic_words.h"
#include "tests/common/temp_work_dir.h"

namespace {

// A working directory holding the word sources (7454 vocabulary lines, 48000 dictionary
// lines) and the title picture, with the headless platform as host and a program on the title.
class WordsFixture {
 public:
  WordsFixture() {
    wf::SetHost(&Platform_);
    wf::test::WriteWordSources(".", wf::test::SyntheticWords(), 48000);
    std::filesystem::copy_file(WF_SOURCE_DIR "/data/dat/title.bmp", "dat/title.bmp");
  }
  ~WordsFixture() { wf::SetHost(nullptr); }

 private:
  wf::test::TempWorkDir Dir_;
  wf::HeadlessPlatform Platform_;
};

// The title's click on a fresh program: the words, a new game, the pools, the range settings.
// Returns with the timing paused, or false with the benchmark stopped by an error.
bool TitleClick(benchmark::State& state) {
  state.PauseTiming();
  wf::Program program;
  program.Start();
  state.ResumeTiming();
  program.Click();
  if (wf::ScreenOf(program.CurrentGame().Record) != wf::Screen::kRangeSettings) {
    state.SkipWithError("the title click did not start a new game");
    return false;
  }
  state.PauseTiming();
  return true;
}

// No merged file: build it, load it, start a new game, build the pools, draw.
void BM_TitleClickWithoutMergedFile(benchmark::State& state) {
  WordsFixture fixture;
  const auto merged = wf::HostPath(wf::txt::kMergedFilePath);
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(merged);
    state.ResumeTiming();
    if (!TitleClick(state)) break;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TitleClickWithoutMergedFile)->Unit(benchmark::kMillisecond);

void BM_TitleClickWithMergedFile(benchmark::State& state) {
  WordsFixture fixture;
  for (auto _ : state) {
    if (!TitleClick(state)) break;  // the first builds the merged file
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TitleClickWithMergedFile)->Unit(benchmark::kMillisecond);

void BM_BuildBattleStages(benchmark::State& state) {
  wf::GameData record{};
  record.LevelFrom = 1;
  record.LevelTo = 5;
  const auto pools = std::make_unique<wf::AllBattleStages>();
  for (auto _ : state) {
    wf::BuildBattleStages(record, *pools);
    benchmark::DoNotOptimize((*pools)[24].Count);
  }
}
BENCHMARK(BM_BuildBattleStages)->Unit(benchmark::kMicrosecond);

void BM_SaveCheckBytesOfGameData(benchmark::State& state) {
  std::vector<std::uint8_t> payload(wf::kGameDataSizeVer3);
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i * 37);
  for (auto _ : state) {
    benchmark::DoNotOptimize(wf::SaveFile::SaveCheckBytes(payload));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_SaveCheckBytesOfGameData)->Unit(benchmark::kMicrosecond);

}  // namespace
