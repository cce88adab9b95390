#include <algorithm>

#include "platform/platform.h"

namespace wf {

void FillRect(const PixelSurface& target, const Rect& rect, Pixel colour) {
  const int left = std::max(rect.Left, 0);
  const int right = std::min(rect.Right, target.width);
  if (left >= right) return;
  for (int y = std::max(rect.Top, 0); y < std::min(rect.Bottom, target.height); ++y) {
    auto* row = reinterpret_cast<Pixel*>(target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride);
    std::fill(row + left, row + right, colour);
  }
}

}  // namespace wf
