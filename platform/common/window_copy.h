// The part of a window a raster copy covers, shared by the platforms' CopyToWindow.
#pragma once

#include "platform/platform.h"

namespace wf {

// Where source pixels (sx, sy)-(sx + w, sy + h) land when copied to (dx, dy) of a window of
// width × height, clipped against the source and the window; empty (Right <= Left or
// Bottom <= Top) when nothing is copied. Source pixel of window pixel (x, y):
// (x - dx + sx, y - dy + sy).
Rect CopiedArea(const ConstPixelSurface& source, int sx, int sy, int w, int h, int dx, int dy,
                int width, int height);

}  // namespace wf
