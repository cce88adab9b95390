// What every screen shares: the fixed rectangles of the 600 × 450 layout, colours, the hit test
// against the pointer and the drawing helpers.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "draw/offscreen_bitmap.h"
#include "draw/screen_session.h"

namespace wf {

inline constexpr Pixel PixelRed{0, 0, 255};
inline constexpr Pixel PixelYellow{0, 255, 255};

inline constexpr Rect ScreenRect{0, 0, 600, 450};
inline constexpr Rect StoryImageRect{0, 0, 600, 300};
inline constexpr Rect StoryTextRect{0, 300, 600, 450};
inline constexpr Rect StoryCloseRect{570, 10, 590, 30};
inline constexpr Rect ThumbnailRect{150, 100, 450, 350};
inline constexpr Rect PrevStageRect{25, 100, 125, 350};
inline constexpr Rect NextStageRect{475, 100, 575, 350};
inline constexpr Rect StageHeadingRect{0, 0, 600, 100};
inline constexpr Rect StageInfoRect{0, 350, 600, 450};
inline constexpr Rect ConfigButtonRect{25, 390, 160, 430};
inline constexpr Rect RangeHeadingRect{0, 0, 600, 50};
inline constexpr Rect RangeTotalRect{30, 370, 400, 420};
inline constexpr Rect DecideButtonRect{430, 370, 570, 420};

bool MouseInRect(const ScreenSession& session, const Rect& rect);
// The hover tint on the part of MainBitmap under the pointer, while hover tints are shown.
void HighlightHovered(ScreenSession& session, const Rect& rect);
void TintGreen(OffscreenBitmap& bitmap, const Rect& rect);
void PaleOut(OffscreenBitmap& bitmap, const Rect& rect);

// The screens' text style: bold in the colour, on a clear brush, smoothed unless it is small.
void SetTextFont(OffscreenBitmap& bitmap, std::string_view font_name, int height, Pixel colour);
void DrawCenteredLines(OffscreenBitmap& bitmap, const Rect& rect,
                       std::initializer_list<std::string_view> lines);
void FillGradient(OffscreenBitmap& bitmap, const Rect& rect);
void FillWhite(OffscreenBitmap& bitmap, const Rect& rect);
// "[Stage n]", "[Stage Final]" or "[Stage Another]".
std::string StageTitle(int stage);
// The two digits of a stage 1..25 in file names.
std::string StageNumberText(int stage);
void DrawPictureAt(OffscreenBitmap& bitmap, std::string_view file_name, const Rect& rect);

}  // namespace wf
