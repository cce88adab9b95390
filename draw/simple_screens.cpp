#include "draw/simple_screens.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "draw/screen_common.h"
#include "texts.h"

namespace wf {

void DrawTitle(ScreenSession& session) {
  session.MainBitmap.LoadPicture(txt::kTitlePicturePath, ScreenRect.Width(), ScreenRect.Height());
}

namespace {

// Pure red and pure yellow differ only in green (0 or 255) and both have blue 0 and red 255:
// the swap flips the green byte of exactly those pixels.
void BlinkScalar(std::uint8_t* bytes, std::size_t begin, std::size_t end) {
  for (std::size_t at = begin; at < end; at += 3) {
    if (bytes[at] != 0 || bytes[at + 2] != 255) continue;
    if (bytes[at + 1] == 0 || bytes[at + 1] == 255) bytes[at + 1] ^= 0xFF;
  }
}

#if defined(__x86_64__)
// Thirty-two bytes per step with AVX2. For every byte, the byte before it (blue, for a green
// byte) and after it (red) come from loads one byte off. Blue and red bytes never change, so
// the next block's loads may be issued before this block's store, which keeps the store and
// the overlapping loads apart. Processes the green bytes in [32, returned end).
__attribute__((target("avx2"))) std::size_t BlinkAvx2(std::uint8_t* bytes, std::size_t size) {
  const std::size_t blocks = size / 32;
  if (blocks < 8) return 32;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i full = _mm256_set1_epi8(-1);
  // Block k starts at byte 32k, which is 2k mod 3 bytes into a pixel.
  alignas(32) static const std::int8_t kGreen[3][32] = {
      {0,  -1, 0, 0,  -1, 0, 0,  -1, 0, 0,  -1, 0, 0,  -1, 0, 0,
       -1, 0,  0, -1, 0,  0, -1, 0,  0, -1, 0,  0, -1, 0,  0, -1},
      {-1, 0, 0,  -1, 0, 0,  -1, 0, 0,  -1, 0, 0,  -1, 0, 0,  -1,
       0,  0, -1, 0,  0, -1, 0,  0, -1, 0,  0, -1, 0,  0, -1, 0},
      {0, 0,  -1, 0, 0,  -1, 0, 0,  -1, 0, 0,  -1, 0, 0,  -1, 0,
       0, -1, 0,  0, -1, 0,  0, -1, 0,  0, -1, 0,  0, -1, 0,  0}};
  const __m256i green[3] = {_mm256_load_si256(reinterpret_cast<const __m256i*>(kGreen[0])),
                            _mm256_load_si256(reinterpret_cast<const __m256i*>(kGreen[1])),
                            _mm256_load_si256(reinterpret_cast<const __m256i*>(kGreen[2]))};
  const auto* at = reinterpret_cast<const __m256i_u*>(bytes);
  // Block b's neighbours start one byte before and after it: before_at[b - 1], after_at[b].
  const auto* before_at = reinterpret_cast<const __m256i_u*>(bytes + 31);
  const auto* after_at = reinterpret_cast<const __m256i_u*>(bytes + 1);
  // The last block also reads one byte past itself.
  const std::size_t last = 1 + (blocks - 2) / 3 * 3;
  __m256i current = _mm256_loadu_si256(at + 1);
  __m256i before = _mm256_loadu_si256(before_at);
  __m256i after = _mm256_loadu_si256(after_at + 1);
  for (std::size_t k = 1; k < last; k += 3) {
    for (std::size_t round = 0; round < 3; ++round) {
      const std::size_t block = k + round;
      const __m256i next = _mm256_loadu_si256(at + block + 1);
      const __m256i next_before = _mm256_loadu_si256(before_at + block);
      const __m256i next_after = _mm256_loadu_si256(after_at + block + 1);
      const __m256i swap = _mm256_and_si256(
          _mm256_and_si256(_mm256_cmpeq_epi8(before, zero), _mm256_cmpeq_epi8(after, full)),
          _mm256_and_si256(green[2 - round], _mm256_or_si256(_mm256_cmpeq_epi8(current, zero),
                                                             _mm256_cmpeq_epi8(current, full))));
      _mm256_storeu_si256(reinterpret_cast<__m256i_u*>(bytes) + block,
                          _mm256_xor_si256(current, swap));
      current = next;
      before = next_before;
      after = next_after;
    }
  }
  return 32 * last;
}
#endif

}  // namespace

void TitleBlink(OffscreenBitmap& title) {
  // The rows of the bitmap lie one after the other, so the picture is one run of pixels.
  const PixelSurface surface = title.Surface();
  const std::size_t size = static_cast<std::size_t>(surface.Stride) * surface.Height;
#if defined(__x86_64__)
  static const bool has_avx2 = __builtin_cpu_supports("avx2");
  if (has_avx2) {
    // Pixels whose green byte lies before byte 32 (the pixels starting at bytes 0..30) or from
    // `end` on are left to the scalar pass.
    const std::size_t end = std::min(BlinkAvx2(surface.Pixels, size), size);
    BlinkScalar(surface.Pixels, 0, std::min<std::size_t>(31, size));
    BlinkScalar(surface.Pixels, (end + 1) / 3 * 3, size);
    return;
  }
#endif
  BlinkScalar(surface.Pixels, 0, size);
}

void DrawStageIntro(ScreenSession& session, int stage) {
  OffscreenBitmap& main = session.MainBitmap;
  main.SetSize(ScreenRect.Width(), ScreenRect.Height());
  main.Fill(PixelBlack);
  SetTextFont(main, txt::kFontGothic, 18, PixelWhite);
  const std::string title = StageTitle(stage);
  DrawCenteredLines(main, ScreenRect, {title});
}

void DrawDeadScreen(ScreenSession& session, int stage) {
  OffscreenBitmap& main = session.MainBitmap;
  main.Fill(PixelBlack);
  SetTextFont(main, txt::kFontMincho, 20, PixelRed);
  DrawCenteredLines(main, ScreenRect,
                    {txt::kDeadLine1, stage > 25 ? txt::kDeadLineMany : txt::kDeadLineStage});
}

void DrawNightfallScreen(ScreenSession& session) {
  OffscreenBitmap& main = session.MainBitmap;
  main.Fill(PixelBlack);
  SetTextFont(main, txt::kFontGothic, 20, PixelWhite);
  DrawCenteredLines(main, ScreenRect,
                    {txt::kNightfallLine1, txt::kNightfallLine2, txt::kNightfallLine3});
}

void DrawStageClearScreen(ScreenSession& session) {
  OffscreenBitmap& main = session.MainBitmap;
  main.Fill(PixelBlack);
  SetTextFont(main, txt::kFontGothic, 20, PixelWhite);
  DrawCenteredLines(main, ScreenRect, {txt::kClearLine1, txt::kClearLine2});
}

}  // namespace wf
