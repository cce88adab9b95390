// What every screen shares: the offscreen bitmaps, the fixed rectangles of the 600 × 450
// layout, colours, the hit test against the mouse and the drawing helpers.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "draw/kiln_bmp.h"

namespace wf {

inline constexpr TPixel PixelRed{0, 0, 255};
inline constexpr TPixel PixelYellow{0, 255, 255};

inline constexpr TRect ScreenRect{0, 0, 600, 450};
inline constexpr TRect StoryImageRect{0, 0, 600, 300};
inline constexpr TRect StoryTextRect{0, 300, 600, 450};
inline constexpr TRect StoryCloseRect{570, 10, 590, 30};
inline constexpr TRect ThumbnailRect{150, 100, 450, 350};
inline constexpr TRect PrevStageRect{25, 100, 125, 350};
inline constexpr TRect NextStageRect{475, 100, 575, 350};
inline constexpr TRect StageHeadingRect{0, 0, 600, 100};
inline constexpr TRect StageInfoRect{0, 350, 600, 450};
inline constexpr TRect ConfigButtonRect{25, 390, 160, 430};
inline constexpr TRect RangeHeadingRect{0, 0, 600, 50};
inline constexpr TRect RangeTotalRect{30, 370, 400, 420};
inline constexpr TRect DecideButtonRect{430, 370, 570, 420};

// Created by InitScreens, freed by FreeScreens.
extern std::unique_ptr<TKilnBitmap> MainBitmap;
extern std::unique_ptr<TKilnBitmap> BackBitmap;
extern std::unique_ptr<TKilnBitmap> CloseButtonBitmap;
extern std::array<std::unique_ptr<TKilnBitmap>, 9> RowStrips;  // 1..8
extern std::array<TRect, 10> RowRects;                         // 1..9
extern std::array<std::int32_t, 9> RowScroll;                  // 1..8
extern std::string MessageText;
extern std::int32_t StoryLineCount;

void InitScreens();
void FreeScreens();

bool MouseInRect(const TRect& rect);
void HighlightHovered(const TRect& rect);
void TintGreen(const TRect& rect);
void PaleOut(const TRect& rect);

void SetTextFont(TKilnBitmap& bitmap, std::string_view font_name, int height, TPixel colour);
void DrawCenteredLines(TKilnBitmap& bitmap, const TRect& rect,
                       std::initializer_list<std::string_view> lines);
void FillGradient(TKilnBitmap& bitmap, const TRect& rect);
void FillWhite(TKilnBitmap& bitmap, const TRect& rect);
std::string StageTitle();
std::string StageNumberText();
void DrawPictureAt(TKilnBitmap& bitmap, std::string_view file_name, const TRect& rect);

}  // namespace wf
