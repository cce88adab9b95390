/*
 * Cuts the square of the title picture that sits above its prompt rows and turns it into size ×
 * size RGB bytes for the PNG writer. ArtSquare picks the square once, and AveragedIcon samples it
 * at a given size. SquareIcon either returns that sample directly or upscales a smaller sample by
 * whole-pixel repetition. The picture's BGR bytes are read row-major, Width pixels per row, and
 * come out in RGB order.
 */
#include "tools/icon/square_icon.h"

#include <algorithm>
#include <cstddef>

namespace wf::icon {
namespace {

struct Square {
  int Left;
  int Top;
  int Side;
};

// For a 640 × 480 title, art_height is 458, so side is 458, Left is (640 − 458) / 2 = 91 and Top
// is 0. A picture no taller than the prompt still gets a one-row band, so side is never zero for a
// non-empty picture.
Square ArtSquare(const Picture& picture) {
  const int art_height = std::max(picture.Height - kPromptRows, 1);
  const int side = std::min(picture.Width, art_height);
  return {(picture.Width - side) / 2, (art_height - side) / 2, side};
}

std::vector<std::uint8_t> AveragedIcon(const Picture& picture, const Square& square, int size) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(size) * size * 3);
  for (int y = 0; y < size; ++y) {
    const int y0 = square.Top + y * square.Side / size;
    // The max keeps every icon pixel covering at least one source row even when size exceeds the
    // side, so count below never reaches zero.
    const int y1 = std::max(y0 + 1, square.Top + (y + 1) * square.Side / size);
    for (int x = 0; x < size; ++x) {
      const int x0 = square.Left + x * square.Side / size;
      const int x1 = std::max(x0 + 1, square.Left + (x + 1) * square.Side / size);
      long sum[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint8_t* bgr =
              &picture.Bgr[(static_cast<std::size_t>(sy) * picture.Width + sx) * 3];
          // bgr[2 − c] reverses the stored blue-green-red order into red-green-blue.
          for (int c = 0; c < 3; ++c) sum[c] += bgr[2 - c];
        }
      }
      const long count = static_cast<long>(y1 - y0) * (x1 - x0);
      for (int c = 0; c < 3; ++c) rgb.push_back(static_cast<std::uint8_t>(sum[c] / count));
    }
  }
  return rgb;
}

}  // namespace

std::vector<std::uint8_t> SquareIcon(const Picture& picture, int size) {
  const Square square = ArtSquare(picture);
  if (size <= square.Side) return AveragedIcon(picture, square, size);
  // For side 458 and size 1000, factor is 3, base is 334 and crop is (1002 − 1000) / 2 = 1, so
  // icon pixel 999 reads small pixel 1000 / 3 = 333, the last one.
  const int factor = (size + square.Side - 1) / square.Side;
  const int base = (size + factor - 1) / factor;
  const std::vector<std::uint8_t> small = AveragedIcon(picture, square, base);
  const int crop = (base * factor - size) / 2;
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(size) * size * 3);
  for (int y = 0; y < size; ++y) {
    const int from_y = (y + crop) / factor;
    for (int x = 0; x < size; ++x) {
      const std::uint8_t* from =
          &small[(static_cast<std::size_t>(from_y) * base + (x + crop) / factor) * 3];
      rgb.insert(rgb.end(), from, from + 3);
    }
  }
  return rgb;
}

}  // namespace wf::icon
