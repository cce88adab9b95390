// Building the merged word file from the shipped word sources: the text alone (reading the
// three sources, sorting, joining) and the whole build (the text written durably, moved into
// place and loaded).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/merged_file_builder.h"
#include "game/word_tables.h"
#include "platform/headless/headless_platform.h"
#include "texts.h"

#include "tests/common/temp_work_dir.h"

namespace {

// A working directory holding a copy of the shipped word sources, with the headless platform
// as host.
class ShippedSourcesFixture {
 public:
  ShippedSourcesFixture() {
    const std::filesystem::path shipped = std::filesystem::path(WF_SOURCE_DIR) / "data" / "dat";
    std::filesystem::create_directories(Dir_.Path() / "dat");
    for (const char* input : {"北海道大学英語語彙表", "PrepTutorEJDIC10", "追加データ.txt"}) {
      std::filesystem::copy(shipped / input, Dir_.Path() / "dat" / input,
                            std::filesystem::copy_options::recursive);
    }
    wf::SetHost(&Platform_);
  }
  ~ShippedSourcesFixture() { wf::SetHost(nullptr); }

 private:
  wf::test::TempWorkDir Dir_;
  wf::HeadlessPlatform Platform_;
};

void BM_MergedTextFromShippedSources(benchmark::State& state) {
  ShippedSourcesFixture fixture;
  wf::LoadReport report;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = wf::BuildMergedText(report);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  if (report.Failed || bytes == 0) state.SkipWithError("the build failed");
}
BENCHMARK(BM_MergedTextFromShippedSources)->Unit(benchmark::kMillisecond);

void BM_MergedFileFromShippedSources(benchmark::State& state) {
  ShippedSourcesFixture fixture;
  wf::LoadReport report;
  const auto words = std::make_unique<wf::WordTables>();
  const std::filesystem::path merged = wf::HostWritePath(wf::txt::kMergedFilePath);
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(merged);
    state.ResumeTiming();
    wf::BuildMergedFile(*words, report);
  }
  if (report.Failed || !std::filesystem::exists(merged)) state.SkipWithError("the build failed");
}
BENCHMARK(BM_MergedFileFromShippedSources)->Unit(benchmark::kMillisecond);

}  // namespace
