// Decoding the largest shipped BMP file, the title picture (600 × 450, 24 bits), from memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/bmp_decoder.h"

namespace {

std::vector<std::uint8_t> TitleBmp() {
  std::ifstream in(WF_SOURCE_DIR "/data/dat/title.bmp", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_DecodeTitleBmp(benchmark::State& state) {
  const std::vector<std::uint8_t> file = TitleBmp();
  for (auto _ : state) {
    const wf::Picture picture = wf::DecodeBmp(file, "title.bmp");
    benchmark::DoNotOptimize(picture.Bgr.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_DecodeTitleBmp)->Unit(benchmark::kMicrosecond);

}  // namespace
