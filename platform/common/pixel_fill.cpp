#include <algorithm>

#include "platform/platform.h"

namespace wf {

void FillRect(const PixelSurface& target, const Rect& rect, Pixel colour) {
  const int left = std::max(rect.Left, 0);
  const int right = std::min(rect.Right, target.Width);
  if (left >= right) return;
  for (int y = std::max(rect.Top, 0); y < std::min(rect.Bottom, target.Height); ++y) {
    auto* row =
        reinterpret_cast<Pixel*>(target.Pixels + static_cast<std::ptrdiff_t>(y) * target.Stride);
    std::fill(row + left, row + right, colour);
  }
}

}  // namespace wf
