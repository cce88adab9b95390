#include "draw/offscreen_bitmap.h"

#include <algorithm>
#include <cstring>

#include "texts.h"

namespace wf {

bool SamePixel(Pixel a, Pixel b) {
  return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue;
}

Pixel MakePixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return Pixel{blue, green, red};
}

OffscreenBitmap::OffscreenBitmap() {
  SetFontName(txt::kFontGothic);
  SetFontHeight(20);
  SetFontBold(true);
  SetFontColour(PixelBlack);
  SetClearBrush();
}

void OffscreenBitmap::SetSize(int width, int height) {
  Width_ = std::max(width, 0);
  Height_ = std::max(height, 0);
  // Fill covers every pixel: only the storage's size changes here (reserved exactly, as a
  // fresh assignment would be, not grown to twice the size).
  const std::size_t size = static_cast<std::size_t>(Width_) * Height_;
  Storage_.reserve(size);
  Storage_.resize(size);
  RebuildPixelTable();
  Fill(PixelWhite);
}

void OffscreenBitmap::Fill(Pixel colour) {
  wf::FillRect(Surface(), {0, 0, Width_, Height_}, colour);
}

void OffscreenBitmap::LoadPicture(std::string_view file_name, int max_width, int max_height) {
  const auto ends_with = [&](std::string_view suffix) {
    return file_name.size() >= suffix.size() &&
           file_name.substr(file_name.size() - suffix.size()) == suffix;
  };
  if (ends_with(".jpg") || ends_with(".jpeg")) {
    AdoptPicture(Host().LoadJpeg(file_name), max_width, max_height);
  } else {
    AdoptPicture(Host().LoadBmp(file_name), max_width, max_height);
  }
}

void OffscreenBitmap::AdoptPicture(const Picture& picture, int max_width, int max_height) {
  Width_ = std::clamp(picture.Width, 0, std::max(max_width, 0));
  Height_ = std::clamp(picture.Height, 0, std::max(max_height, 0));
  Storage_.resize(static_cast<std::size_t>(Width_) * Height_);
  const std::size_t row_bytes = static_cast<std::size_t>(Width_) * sizeof(Pixel);
  const std::size_t picture_row_bytes = static_cast<std::size_t>(picture.Width) * 3;
  for (int row = 0; row < Height_ && row_bytes > 0; ++row) {
    std::memcpy(Storage_.data() + static_cast<std::size_t>(row) * Width_,
                picture.Bgr.data() + row * picture_row_bytes, row_bytes);
  }
  RebuildPixelTable();
}

void OffscreenBitmap::RebuildPixelTable() {
  Pixels.resize(Height_);
  for (int row = 0; row < Height_; ++row) {
    Pixels[row] = Storage_.data() + static_cast<std::size_t>(row) * Width_;
  }
}

void OffscreenBitmap::SetFontName(std::string_view name) {
  FontName = name;
}
void OffscreenBitmap::SetFontHeight(int height) {
  FontHeight = height;
}
void OffscreenBitmap::SetFontBold(bool bold) {
  FontBold = bold;
}
void OffscreenBitmap::SetFontColour(Pixel colour) {
  FontColour = colour;
}
void OffscreenBitmap::SetClearBrush() {
  BrushClear_ = true;
}

void OffscreenBitmap::SetBrushColour(Pixel colour) {
  BrushColour_ = colour;
  BrushClear_ = false;
}

void OffscreenBitmap::SetSmooth(bool on) {
  Smooth = on;
  if (!on) return;
  if (!GlyphMask) GlyphMask = std::make_unique<OffscreenBitmap>();
  GlyphMask->SetSize(Width_, Height_);
}

void OffscreenBitmap::FillRect(const Rect& rect) {
  if (!BrushClear_) wf::FillRect(Surface(), rect, BrushColour_);
}

void OffscreenBitmap::DrawAliasedText(int x, int y, std::string_view text) {
  if (Width_ == 0 || Height_ == 0) return;
  Host().DrawText(Surface(), x, y, text, {FontName, FontHeight, FontBold}, FontColour);
}

void OffscreenBitmap::DrawText(int x, int y, std::string_view text) {
  DrawAliasedText(x, y, text);
  if (Smooth) SmoothText(x, y, text);
}

void OffscreenBitmap::SmoothText(int x, int y, std::string_view text) {
  // The glyph mask must cover this bitmap; callers normally size it through SetSmooth.
  if (!GlyphMask) GlyphMask = std::make_unique<OffscreenBitmap>();
  if (GlyphMask->Width() < Width_ || GlyphMask->Height() < Height_) {
    GlyphMask->SetSize(Width_, Height_);
  }
  OffscreenBitmap& mask = *GlyphMask;

  const int char_width = (FontHeight + 1) / 2 + (FontBold ? 1 : 0);
  const int right = x + static_cast<int>(text.size()) * char_width + 1;
  const int bottom = y + FontHeight + 2;

  mask.SetBrushColour(PixelBlack);
  mask.FillRect({x - 2, y - 2, right + 1, bottom + 1});
  mask.SetFontName(FontName);
  mask.SetFontHeight(FontHeight);
  mask.SetFontBold(FontBold);
  mask.SetFontColour(PixelWhite);
  mask.SetClearBrush();
  mask.DrawText(x, y, text);

  const int x0 = std::max(x - 1, 0);
  const int y0 = std::max(y - 1, 0);
  const int x1 = std::min(right, Width_);
  const int y1 = std::min(bottom, Height_);
  const auto inked = [&](int row, int column) {
    return row >= 0 && row < Height_ && column >= 0 && column < Width_ &&
           !SamePixel(mask.Pixels[row][column], PixelBlack);
  };
  const auto blend = [&](std::uint8_t own, std::uint8_t font) {
    return static_cast<std::uint8_t>((3 * own + font) / 4);
  };
  for (int row = y0; row < y1; ++row) {
    for (int column = x0; column < x1; ++column) {
      if (SamePixel(mask.Pixels[row][column], PixelWhite)) continue;
      const int neighbours[4][2] = {
          {row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
      Pixel& pixel = Pixels[row][column];
      for (const auto& neighbour : neighbours) {
        if (!inked(neighbour[0], neighbour[1])) continue;
        pixel.Blue = blend(pixel.Blue, FontColour.Blue);
        pixel.Green = blend(pixel.Green, FontColour.Green);
        pixel.Red = blend(pixel.Red, FontColour.Red);
      }
    }
  }
}

void OffscreenBitmap::DrawToBitmap(OffscreenBitmap& target, int x, int y) const {
  CopyRectTo(target, 0, 0, Width_, Height_, x, y);
}

void OffscreenBitmap::CopyRectTo(OffscreenBitmap& target, int sx, int sy, int w, int h, int x,
                                 int y) const {
  // Clip the source rectangle to this bitmap, then the destination to the target.
  if (sx < 0) {
    w += sx;
    x -= sx;
    sx = 0;
  }
  if (sy < 0) {
    h += sy;
    y -= sy;
    sy = 0;
  }
  w = std::min(w, Width_ - sx);
  h = std::min(h, Height_ - sy);
  if (x < 0) {
    w += x;
    sx -= x;
    x = 0;
  }
  if (y < 0) {
    h += y;
    sy -= y;
    y = 0;
  }
  w = std::min(w, target.Width_ - x);
  h = std::min(h, target.Height_ - y);
  if (w <= 0 || h <= 0) return;
  for (int row = 0; row < h; ++row) {
    std::memmove(target.Pixels[y + row] + x, Pixels[sy + row] + sx, w * sizeof(Pixel));
  }
}

ConstPixelSurface OffscreenBitmap::Surface() const {
  return {reinterpret_cast<const std::uint8_t*>(Storage_.data()), Width_, Height_, Width_ * 3};
}

PixelSurface OffscreenBitmap::Surface() {
  return {reinterpret_cast<std::uint8_t*>(Storage_.data()), Width_, Height_, Width_ * 3};
}

}  // namespace wf
