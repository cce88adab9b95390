#include <algorithm>
#include <cstring>

#include "platform/platform.h"

namespace wf {

void FillRect(const PixelSurface& target, const Rect& rect, Pixel colour) {
  const int left = std::max(rect.Left, 0);
  const int right = std::min(rect.Right, target.Width);
  const int top = std::max(rect.Top, 0);
  const int bottom = std::min(rect.Bottom, target.Height);
  if (left >= right || top >= bottom) return;
  const auto row_at = [&](int y) {
    return reinterpret_cast<Pixel*>(target.Pixels + static_cast<std::ptrdiff_t>(y) * target.Stride);
  };
  Pixel* const first = row_at(top) + left;
  std::fill(first, first + (right - left), colour);
  // The other rows are block copies of the first: a compiler that cannot widen a fill of
  // three-byte pixels (WebAssembly's) stores them byte by byte.
  const std::size_t row_bytes = static_cast<std::size_t>(right - left) * sizeof(Pixel);
  for (int y = top + 1; y < bottom; ++y) std::memcpy(row_at(y) + left, first, row_bytes);
}

}  // namespace wf
