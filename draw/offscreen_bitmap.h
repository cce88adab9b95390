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

// One row pointer per row, row 0 on top: Pixels[row][column].
using PixelTable = std::vector<Pixel*>;

inline constexpr Pixel PixelBlack{0, 0, 0};
inline constexpr Pixel PixelWhite{255, 255, 255};

bool SamePixel(Pixel a, Pixel b);
Pixel MakePixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

class OffscreenBitmap {
 public:
  OffscreenBitmap();
  OffscreenBitmap(const OffscreenBitmap&) = delete;
  OffscreenBitmap& operator=(const OffscreenBitmap&) = delete;

  int Width() const { return Width_; }
  int Height() const { return Height_; }

  static constexpr int kNoLimit = 1 << 30;

  void SetSize(int width, int height);
  void Fill(Pixel colour);
  // ".jpg"/".jpeg" (exact, case-sensitive) go to the JPEG decoder, every other name to the
  // bitmap loader. Throws PictureError when the file is missing or cannot be decoded; the
  // bitmap is unchanged then.
  // A picture larger than max_width × max_height keeps only its top-left part of that size.
  void LoadPicture(std::string_view file_name, int max_width = kNoLimit, int max_height = kNoLimit);

  void SetFontName(std::string_view name);
  void SetFontHeight(int height);
  void SetFontBold(bool bold);
  void SetFontColour(Pixel colour);
  void SetClearBrush();
  void SetSmooth(bool on);
  void DrawText(int x, int y, std::string_view text);

  // Canvas: brush colour makes the brush solid; FillRect fills with a solid brush only.
  void SetBrushColour(Pixel colour);
  void FillRect(const Rect& rect);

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
  Pixel FontColour;
  bool FontBold = true;

 private:
  void RebuildPixelTable();
  void DrawAliasedText(int x, int y, std::string_view text);
  void SmoothText(int x, int y, std::string_view text);
  void AdoptPicture(const Picture& picture, int max_width = kNoLimit, int max_height = kNoLimit);

  int Width_ = 0;
  int Height_ = 0;
  std::vector<Pixel> Storage_;
  Pixel BrushColour_ = PixelWhite;
  bool BrushClear_ = false;
};

}  // namespace wf
