// Presenting the 600 × 450 frame at 2× and 3×: the nearest-neighbour scaling into the window's
// 32-bit surface against one plain copy of the scaled frame's bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/sdl/frame_scaling.h"

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 450;

std::size_t ScaledBytes(int scale) {
  return static_cast<std::size_t>(kWidth) * scale * kHeight * scale * 4;
}

void BM_PlainCopyOfScaledFrameBytes(benchmark::State& state) {
  const std::size_t bytes = ScaledBytes(static_cast<int>(state.range(0)));
  std::vector<std::uint8_t> source(bytes, 1);
  std::vector<std::uint8_t> target(bytes);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), bytes);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_PlainCopyOfScaledFrameBytes)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_PresentScaledFrame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(kWidth) * kHeight * 3);
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7);
  std::vector<std::uint8_t> surface(ScaledBytes(scale));
  const wf::ConstPixelSurface source{frame.data(), kWidth, kHeight, kWidth * 3};
  for (auto _ : state) {
    wf::ScaleFrameToXrgb32(source, {0, 0, kWidth, kHeight}, scale, surface.data(),
                           kWidth * scale * 4);
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ScaledBytes(scale)));
}
BENCHMARK(BM_PresentScaledFrame)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
