/*
 * Clips a raster copy's landing area, for every platform's CopyToWindow.
 */
#include "platform/common/window_copy.h"

#include <algorithm>

namespace wf {

Rect CopiedArea(const ConstPixelSurface& source, int sx, int sy, int w, int h, int dx, int dy,
                int width, int height) {
  // Source width 100, sx 90, w 50, dx 0: Right = min(50, width, 10) = 10.
  return {std::max({dx, 0, dx - sx}), std::max({dy, 0, dy - sy}),
          std::min({dx + w, width, dx + source.Width - sx}),
          std::min({dy + h, height, dy + source.Height - sy})};
}

}  // namespace wf
