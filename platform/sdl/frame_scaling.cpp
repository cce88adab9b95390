#include "platform/sdl/frame_scaling.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/pixel_convert.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define WF_HAVE_X86 1
#endif

namespace wf {
namespace {

#ifdef WF_HAVE_X86
// Scale 2 in one pass: four pixels (12 source bytes) become eight 32-bit pixels, each twice.
// Returns how many pixels it did; the caller does the rest.
__attribute__((target("ssse3"))) int DoubleRowSsse3(const std::uint8_t* from, std::uint32_t* to,
                                                    int count) {
  const __m128i first = _mm_setr_epi8(0, 1, 2, -1, 0, 1, 2, -1, 3, 4, 5, -1, 3, 4, 5, -1);
  const __m128i second = _mm_setr_epi8(6, 7, 8, -1, 6, 7, 8, -1, 9, 10, 11, -1, 9, 10, 11, -1);
  int i = 0;
  // Each load reads 16 bytes but uses 12, so stop while 4 more source bytes remain readable.
  for (; i + 6 <= count; i += 4) {
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i * 3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2 * i), _mm_shuffle_epi8(in, first));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2 * i + 4), _mm_shuffle_epi8(in, second));
  }
  return i;
}
#endif

int FloorDivide(int value, int divisor) {
  const int quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// One frame row of count pixels as one target row of count × scale pixels.
void WidenRow(const std::uint8_t* from, std::uint32_t* to, int count, int scale) {
  if (scale == 1) {
    ConvertBgr24ToXrgb32(from, to, static_cast<std::size_t>(count));
    return;
  }
#ifdef WF_HAVE_X86
  static const bool has_ssse3 = __builtin_cpu_supports("ssse3");
  if (scale == 2 && has_ssse3) {
    const int done = DoubleRowSsse3(from, to, count);
    from += done * 3;
    to += done * 2;
    count -= done;
  }
#endif
  constexpr int kChunk = 128;
  std::uint32_t converted[kChunk];
  for (int done = 0; done < count; done += kChunk) {
    const int n = std::min(kChunk, count - done);
    ConvertBgr24ToXrgb32(from + done * 3, converted, static_cast<std::size_t>(n));
    if (scale == 2) {
      for (int i = 0; i < n; ++i) {
        const std::uint64_t pair = converted[i] | (static_cast<std::uint64_t>(converted[i]) << 32);
        std::memcpy(to + 2 * i, &pair, sizeof pair);
      }
    } else {
      for (int i = 0; i < n; ++i) std::fill_n(to + i * scale, scale, converted[i]);
    }
    to += n * scale;
  }
}

}  // namespace

int LargestFittingScale(int frame_width, int frame_height, int width, int height) {
  if (frame_width <= 0 || frame_height <= 0) return 1;
  return std::max(1, std::min(width / frame_width, height / frame_height));
}

FrameLayout CentredLayout(int frame_width, int frame_height, int surface_width,
                          int surface_height) {
  FrameLayout layout;
  layout.Scale = LargestFittingScale(frame_width, frame_height, surface_width, surface_height);
  layout.Left = (surface_width - frame_width * layout.Scale) / 2;
  layout.Top = (surface_height - frame_height * layout.Scale) / 2;
  return layout;
}

bool SurfaceToFrame(const FrameLayout& layout, int frame_width, int frame_height, int x, int y,
                    int& frame_x, int& frame_y) {
  frame_x = FloorDivide(x - layout.Left, layout.Scale);
  frame_y = FloorDivide(y - layout.Top, layout.Scale);
  return frame_x >= 0 && frame_x < frame_width && frame_y >= 0 && frame_y < frame_height;
}

void ScaleFrameToXrgb32(const ConstPixelSurface& frame, const Rect& area, int scale,
                        std::uint8_t* target, int pitch) {
  const int count = area.Right - area.Left;
  if (count <= 0 || scale < 1) return;
  const std::size_t row_bytes = static_cast<std::size_t>(count) * scale * 4;
  for (int y = area.Top; y < area.Bottom; ++y) {
    const std::uint8_t* from =
        frame.Pixels + static_cast<std::ptrdiff_t>(y) * frame.Stride + area.Left * 3;
    std::uint8_t* first = target + static_cast<std::ptrdiff_t>(y) * scale * pitch +
                          static_cast<std::ptrdiff_t>(area.Left) * scale * 4;
    WidenRow(from, reinterpret_cast<std::uint32_t*>(first), count, scale);
    for (int copy = 1; copy < scale; ++copy) {
      std::memcpy(first + static_cast<std::ptrdiff_t>(copy) * pitch, first, row_bytes);
    }
  }
}

}  // namespace wf
