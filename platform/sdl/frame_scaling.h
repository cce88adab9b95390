// Whole-number scaling of the game's 600 × 450 frame: which scale fits a screen area, where the
// scaled picture lies in a window, and the nearest-neighbour copy into a 32-bit surface.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace wf {

// The largest whole scale (at least 1) at which a frame of frame_width × frame_height fits
// within width × height.
int LargestFittingScale(int frame_width, int frame_height, int width, int height);

// Where a scaled frame lies in a surface: centred, at the largest whole scale that fits.
struct FrameLayout {
  int Scale = 1;
  int Left = 0;
  int Top = 0;
};
FrameLayout CentredLayout(int frame_width, int frame_height, int surface_width, int surface_height);

// The surface point (x, y) as a frame pixel; false when it lies outside the scaled picture
// (frame_x, frame_y are still set, rounded towards minus infinity).
bool SurfaceToFrame(const FrameLayout& layout, int frame_width, int frame_height, int x, int y,
                    int& frame_x, int& frame_y);

// Writes the area of a 24-bit frame (Blue, Green, Red) as 32-bit 0x00RRGGBB pixels, each frame
// pixel as a block of scale × scale. target addresses the block of frame pixel (0, 0); pitch is
// the target's bytes per row. The area must lie within the frame.
void ScaleFrameToXrgb32(const ConstPixelSurface& frame, const Rect& area, int scale,
                        std::uint8_t* target, int pitch);

}  // namespace wf
