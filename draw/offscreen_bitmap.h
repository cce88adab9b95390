// The offscreen drawing surface of every screen: 24-bit pixels with direct row access, a small
// canvas (solid fills, transparent text, raster copies) and text with a smoothing pass that
// softens glyph edges towards the font colour.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace wf {

struct Pixel {
  std::uint8_t Blue = 0;
  std::uint8_t Green = 0;
  std::uint8_t Red = 0;
};
static_assert(sizeof(Pixel) == 3, "a pixel is three bytes, as in a 24-bit bitmap row");

// One row pointer per row, row 0 on top: Pixels[row][column].
using PixelTable = std::vector<Pixel*>;

// A rectangle of the client area: right column and bottom row excluded.
struct Rect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

inline constexpr Pixel PixelBlack{0, 0, 0};
inline constexpr Pixel PixelWhite{255, 255, 255};

// Font style bits, as stored in FontStyle.
enum : std::uint8_t {
  kFontBold = 1 << 0,
  kFontItalic = 1 << 1,
  kFontUnderline = 1 << 2,
  kFontStrikeOut = 1 << 3,
};

bool SamePixel(Pixel a, Pixel b);
Pixel MakePixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
std::uint32_t PixelToColor(Pixel pixel);

class OffscreenBitmap {
 public:
  OffscreenBitmap();
  OffscreenBitmap(const OffscreenBitmap&) = delete;
  OffscreenBitmap& operator=(const OffscreenBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }

  static constexpr int kNoLimit = 1 << 30;

  void SetSize(int width, int height);
  void Fill(Pixel colour);
  // ".jpg"/".jpeg" (exact, case-sensitive) go to the JPEG decoder, every other name to the
  // bitmap loader. Throws PictureError when the file is missing or cannot be decoded; the
  // bitmap is unchanged then.
  // A picture larger than max_width × max_height keeps only its top-left part of that size.
  void LoadPicture(std::string_view file_name, int max_width = kNoLimit, int max_height = kNoLimit);
  void LoadJpeg(std::string_view file_name);
  void RebuildPixelTable();

  void SetFontName(std::string_view name);
  void SetFontHeight(int height);
  void SetFontStyle(std::uint8_t style);
  void SetFontColor(Pixel colour);
  void SetClearBrush();
  void SetSmooth(bool on);
  void DrawText(int x, int y, std::string_view text);

  // Canvas: brush colour makes the brush solid; FillRect fills with a solid brush only.
  void SetBrushColor(Pixel colour);
  void FillRect(const Rect& rect);

  void CopyToPaintBox() const;
  void DrawToBitmap(OffscreenBitmap& target, int x, int y) const;
  // Raster copy of the part (sx, sy, w, h) onto the target at (x, y), clipped to both.
  void CopyRectTo(OffscreenBitmap& target, int sx, int sy, int w, int h, int x, int y) const;

  ConstPixelSurface Surface() const;
  PixelSurface Surface();

  PixelTable Pixels;
  std::unique_ptr<OffscreenBitmap> GlyphMask;
  std::string FontName;
  bool Smooth = false;
  int FontHeight = 0;
  Pixel FontColor;
  std::uint8_t FontStyle = 0;

 private:
  void TextOut(int x, int y, std::string_view text);
  void SmoothText(int x, int y, std::string_view text);
  void AdoptPicture(const Picture& picture, int max_width = kNoLimit, int max_height = kNoLimit);

  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> storage_;
  Pixel brush_colour_ = PixelWhite;
  bool brush_clear_ = false;
};

}  // namespace wf
