// Drawing speed: presenting MainBitmap, the title blink and smoothed text, each against one
// plain copy of the same number of bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "draw/screen_common.h"
#include "draw/simple_screens.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/pixel_convert.h"
#include "texts.h"

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 450;
constexpr std::size_t kBitmapBytes = static_cast<std::size_t>(kWidth) * kHeight * 3;

void BM_PlainCopyOfMainBitmapBytes(benchmark::State& state) {
  std::vector<std::uint8_t> source(kBitmapBytes, 1);
  std::vector<std::uint8_t> target(kBitmapBytes);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), kBitmapBytes);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBitmapBytes);
}
BENCHMARK(BM_PlainCopyOfMainBitmapBytes);

// What presenting MainBitmap costs on our side: converting every row into the window
// surface's 32-bit pixels.
void BM_ConvertMainBitmapToWindowSurface(benchmark::State& state) {
  std::vector<std::uint8_t> source(kBitmapBytes);
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i * 7);
  std::vector<std::uint32_t> surface(static_cast<std::size_t>(kWidth) * kHeight);
  for (auto _ : state) {
    for (int row = 0; row < kHeight; ++row) {
      wf::ConvertBgr24ToXrgb32(source.data() + row * kWidth * 3, surface.data() + row * kWidth,
                               kWidth);
    }
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBitmapBytes);
}
BENCHMARK(BM_ConvertMainBitmapToWindowSurface);

class Screens {
 public:
  Screens() : Session_((wf::SetHost(&Platform_), std::make_unique<wf::ScreenSession>())) {}
  ~Screens() {
    Session_.reset();
    wf::SetHost(nullptr);
  }
  wf::ScreenSession& Session() { return *Session_; }

 private:
  wf::HeadlessPlatform Platform_;
  std::unique_ptr<wf::ScreenSession> Session_;
};

void BM_TitleBlink(benchmark::State& state) {
  Screens screens;
  wf::OffscreenBitmap& bitmap = screens.Session().MainBitmap;
  // A busy picture: a gradient with a tenth of it pure red and pure yellow.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int band = (x / 20 + y / 15) % 20;
      bitmap.Pixels[y][x] = band == 0   ? wf::PixelRed
                            : band == 1 ? wf::PixelYellow
                                        : wf::MakePixel(static_cast<std::uint8_t>(x), 255,
                                                        static_cast<std::uint8_t>(y));
    }
  }
  for (auto _ : state) {
    wf::TitleBlink(bitmap);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBitmapBytes);
}
BENCHMARK(BM_TitleBlink);

void BM_DrawTextSmoothed28FullWidthAt18(benchmark::State& state) {
  Screens screens;
  wf::OffscreenBitmap& bitmap = screens.Session().BackBitmap;
  wf::SetTextFont(bitmap, wf::txt::kFontGothic, 18, wf::PixelBlack);
  std::string line;
  wf::ToCp932("未知の単語を破壊し尽くすまで、あなたの戦いは終わらない。ステージ", line);
  line.resize(56);                 // 28 full-width characters
  bitmap.DrawText(10, 400, line);  // fills the glyph cache
  for (auto _ : state) {
    bitmap.DrawText(10, 400, line);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawTextSmoothed28FullWidthAt18)->Unit(benchmark::kMicrosecond);

}  // namespace
