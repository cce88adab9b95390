#include "draw/screen_common.h"

#include <bit>
#include <cstring>

#include "support/assertion.h"
#include "texts.h"

namespace wf {

ScreenSession::ScreenSession() {
  MainBitmap.SetSize(ScreenRect.Width(), ScreenRect.Height());
  BackBitmap.SetSize(ScreenRect.Width(), ScreenRect.Height());
  CloseButtonBitmap.SetSize(20, 20);
  FillGradient(CloseButtonBitmap, {0, 0, 20, 20});
  SetTextFont(CloseButtonBitmap, txt::kFontGothic, 18, PixelBlack);
  CloseButtonBitmap.DrawText(1, 2, txt::kCloseButtonMark);
  for (int i = 1; i <= 8; ++i) RowRects[i] = {0, 35 * i + 20, ScreenRect.Width(), 35 * i + 45};
  RowRects[9] = {10, 335, 590, 385};
}

bool MouseInRect(const ScreenSession& session, const Rect& rect) {
  return rect.Contains(session.MouseX, session.MouseY);
}

namespace {

// Applies a change to every pixel of the rectangle of MainBitmap, clipped to the bitmap.
template <typename Change>
void ForEachPixel(OffscreenBitmap& bitmap, const Rect& rect, Change change) {
  const int left = std::max(rect.Left, 0);
  const int right = std::min(rect.Right, bitmap.Width());
  for (int row = std::max(rect.Top, 0); row < std::min(rect.Bottom, bitmap.Height()); ++row) {
    Pixel* line = bitmap.Pixels[row];
    for (int column = left; column < right; ++column) change(line[column]);
  }
}

}  // namespace

// The hover tint of n pixels: red (r + 255) / 2, green g / 2, blue b / 2, rounded down. Eight
// pixels are 24 bytes, three 64-bit words in which every byte is halved towards 255 or towards
// 0: floor((x + m) / 2) = (x & m) + ((x ^ m) >> 1) per byte, with the bits that would cross into
// the next byte masked off.
void TintHoveredRun(Pixel* pixels, int n) {
  static_assert(sizeof(Pixel) == 3);
  constexpr std::uint64_t kLowBitsOff = 0x7F7F7F7F7F7F7F7FULL;
  // Blue, Green, Red, Blue, ... from the lowest byte (little-endian); m is 0xFF on red bytes.
  constexpr std::uint64_t kRedBytes[3] = {0x0000FF0000FF0000ULL, 0x00FF0000FF0000FFULL,
                                          0xFF0000FF0000FF00ULL};
  auto* bytes = reinterpret_cast<std::uint8_t*>(pixels);
  int i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= n; i += 8, bytes += 24) {
      for (int word = 0; word < 3; ++word) {
        std::uint64_t x = 0;
        std::memcpy(&x, bytes + word * 8, 8);
        const std::uint64_t m = kRedBytes[word];
        x = (x & m) + (((x ^ m) >> 1) & kLowBitsOff);
        std::memcpy(bytes + word * 8, &x, 8);
      }
    }
  }
  for (; i < n; ++i, bytes += 3) {
    bytes[0] = bytes[0] / 2;
    bytes[1] = bytes[1] / 2;
    bytes[2] = static_cast<std::uint8_t>((bytes[2] + 255) / 2);
  }
}

void HighlightHovered(ScreenSession& session, const Rect& rect) {
  if (!session.HoverShown || !MouseInRect(session, rect)) return;
  OffscreenBitmap& bitmap = session.MainBitmap;
  const int left = std::max(rect.Left, 0);
  const int right = std::min(rect.Right, bitmap.Width());
  if (right <= left) return;
  for (int row = std::max(rect.Top, 0); row < std::min(rect.Bottom, bitmap.Height()); ++row) {
    TintHoveredRun(bitmap.Pixels[row] + left, right - left);
  }
}

void TintGreen(OffscreenBitmap& bitmap, const Rect& rect) {
  ForEachPixel(bitmap, rect, [](Pixel& pixel) {
    if (SamePixel(pixel, PixelWhite)) return;
    pixel.Red = pixel.Red / 2;
    pixel.Green = static_cast<std::uint8_t>((pixel.Green + 255) / 2);
    pixel.Blue = pixel.Blue / 2;
  });
}

void PaleOut(OffscreenBitmap& bitmap, const Rect& rect) {
  ForEachPixel(bitmap, rect, [](Pixel& pixel) {
    if (SamePixel(pixel, PixelWhite)) return;
    pixel.Red = static_cast<std::uint8_t>(pixel.Red / 2 + 128);
    pixel.Green = static_cast<std::uint8_t>(pixel.Green / 2 + 128);
    pixel.Blue = static_cast<std::uint8_t>(pixel.Blue / 2 + 128);
  });
}

void SetTextFont(OffscreenBitmap& bitmap, std::string_view font_name, int height, Pixel colour) {
  bitmap.SetFontName(font_name);
  bitmap.SetFontHeight(height);
  bitmap.SetFontBold(true);
  bitmap.SetFontColour(colour);
  bitmap.SetClearBrush();
  // Smoothing would grey the one-pixel gaps that keep small letters readable.
  bitmap.SetSmooth(height > kSmallTextMaxHeight);
}

void DrawCenteredLines(OffscreenBitmap& bitmap, const Rect& rect,
                       std::initializer_list<std::string_view> lines) {
  const int pitch = bitmap.FontHeight + 2;
  const int count = static_cast<int>(lines.size());
  int i = 0;
  for (std::string_view line : lines) {
    const int estimated_width = pitch * static_cast<int>(line.size()) / 2;
    const int x = rect.Left + (rect.Width() - estimated_width) / 2;
    const int y = rect.Top + (rect.Height() - pitch * count) / 2 + pitch * i;
    bitmap.DrawText(x, y, line);
    ++i;
  }
}

void FillGradient(OffscreenBitmap& bitmap, const Rect& rect) {
  const int h = rect.Height();
  if (h < 2) return;
  const int left = std::max(rect.Left, 0);
  const int right = std::min(rect.Right, bitmap.Width());
  for (int y = std::max(rect.Top, 0); y < std::min(rect.Bottom, bitmap.Height()); ++y) {
    const auto g = static_cast<std::uint8_t>(200 + ((rect.Bottom - y) * 20) / (h - 1));
    std::fill(bitmap.Pixels[y] + left, bitmap.Pixels[y] + std::max(left, right), Pixel{g, g, g});
  }
}

void FillWhite(OffscreenBitmap& bitmap, const Rect& rect) {
  bitmap.SetBrushColour(PixelWhite);
  bitmap.FillRect(rect);
}

std::string StageTitle(int stage) {
  if (stage < 25) {
    return std::string(txt::kStagePrefix) + std::to_string(stage) + std::string(txt::kStageSuffix);
  }
  if (stage == 25) return std::string(txt::kStageFinal);
  if (stage == 26) return std::string(txt::kStageAnother);
  AssertionFailure("draw/screen_common", __LINE__);
}

std::string StageNumberText(int stage) {
  if (stage >= 1 && stage <= 9) return "0" + std::to_string(stage);
  if (stage >= 10 && stage <= 25) return std::to_string(stage);
  AssertionFailure("draw/screen_common", __LINE__);
}

void DrawPictureAt(OffscreenBitmap& bitmap, std::string_view file_name, const Rect& rect) {
  OffscreenBitmap picture;
  picture.LoadPicture(file_name, rect.Width(), rect.Height());
  picture.DrawToBitmap(bitmap, rect.Left, rect.Top);
}

}  // namespace wf
