#include "draw/screen_common.h"

#include "game/game_data.h"
#include "shell/main_form.h"
#include "support/assertion.h"
#include "texts.h"

namespace wf {

std::unique_ptr<OffscreenBitmap> MainBitmap;
std::unique_ptr<OffscreenBitmap> BackBitmap;
std::unique_ptr<OffscreenBitmap> CloseButtonBitmap;
std::array<std::unique_ptr<OffscreenBitmap>, 9> RowStrips;
std::array<Rect, 10> RowRects;
std::array<std::int32_t, 9> RowScroll;
std::string MessageText;
std::int32_t StoryLineCount = 0;

void InitScreens() {
  const int width = Host().ClientWidth();
  const int height = Host().ClientHeight();
  MainBitmap = std::make_unique<OffscreenBitmap>();
  BackBitmap = std::make_unique<OffscreenBitmap>();
  CloseButtonBitmap = std::make_unique<OffscreenBitmap>();
  MainBitmap->SetSize(width, height);
  BackBitmap->SetSize(width, height);
  CloseButtonBitmap->SetSize(20, 20);
  FillGradient(*CloseButtonBitmap, {0, 0, 20, 20});
  SetTextFont(*CloseButtonBitmap, txt::kFontGothic, 18, PixelBlack);
  CloseButtonBitmap->DrawText(1, 2, txt::kCloseButtonMark);
  for (int i = 1; i <= 8; ++i) {
    RowStrips[i] = std::make_unique<OffscreenBitmap>();
    RowRects[i] = {0, 35 * i + 20, width, 35 * i + 45};
    RowScroll[i] = 0;
  }
  RowRects[9] = {10, 335, 590, 385};
  FlashCountdown = 0;
}

void FreeScreens() {
  MainBitmap.reset();
  BackBitmap.reset();
  CloseButtonBitmap.reset();
  for (auto& strip : RowStrips) strip.reset();
}

bool MouseInRect(const Rect& rect) {
  return rect.Left <= MouseX && MouseX < rect.Right && rect.Top <= MouseY && MouseY < rect.Bottom;
}

namespace {

// Applies a change to every pixel of the rectangle of MainBitmap, clipped to the bitmap.
template <typename Change>
void ForEachPixel(const Rect& rect, Change change) {
  OffscreenBitmap& bitmap = *MainBitmap;
  const int left = std::max(rect.Left, 0);
  const int right = std::min(rect.Right, bitmap.Width());
  for (int row = std::max(rect.Top, 0); row < std::min(rect.Bottom, bitmap.Height()); ++row) {
    Pixel* line = bitmap.Pixels[row];
    for (int column = left; column < right; ++column) change(line[column]);
  }
}

}  // namespace

void HighlightHovered(const Rect& rect) {
  if (!MouseInRect(rect)) return;
  ForEachPixel(rect, [](Pixel& pixel) {
    pixel.Red = static_cast<std::uint8_t>((pixel.Red + 255) / 2);
    pixel.Green = pixel.Green / 2;
    pixel.Blue = pixel.Blue / 2;
  });
}

void TintGreen(const Rect& rect) {
  ForEachPixel(rect, [](Pixel& pixel) {
    if (SamePixel(pixel, PixelWhite)) return;
    pixel.Red = pixel.Red / 2;
    pixel.Green = static_cast<std::uint8_t>((pixel.Green + 255) / 2);
    pixel.Blue = pixel.Blue / 2;
  });
}

void PaleOut(const Rect& rect) {
  ForEachPixel(rect, [](Pixel& pixel) {
    if (SamePixel(pixel, PixelWhite)) return;
    pixel.Red = static_cast<std::uint8_t>(pixel.Red / 2 + 128);
    pixel.Green = static_cast<std::uint8_t>(pixel.Green / 2 + 128);
    pixel.Blue = static_cast<std::uint8_t>(pixel.Blue / 2 + 128);
  });
}

void SetTextFont(OffscreenBitmap& bitmap, std::string_view font_name, int height, Pixel colour) {
  bitmap.SetFontName(font_name);
  bitmap.SetFontHeight(height);
  bitmap.SetFontStyle(kFontBold);
  bitmap.SetFontColor(colour);
  bitmap.SetClearBrush();
  bitmap.SetSmooth(true);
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
  bitmap.SetBrushColor(PixelWhite);
  bitmap.FillRect(rect);
}

std::string StageTitle() {
  const int stage = CurrentGame.Stage;
  if (stage < 25) {
    return std::string(txt::kStagePrefix) + std::to_string(stage) + std::string(txt::kStageSuffix);
  }
  if (stage == 25) return std::string(txt::kStageFinal);
  if (stage == 26) return std::string(txt::kStageAnother);
  AssertionFailure("UnitPaint", __LINE__);
}

std::string StageNumberText() {
  const int stage = CurrentGame.Stage;
  if (stage >= 1 && stage <= 9) return "0" + std::to_string(stage);
  if (stage >= 10 && stage <= 25) return std::to_string(stage);
  AssertionFailure("UnitPaint", __LINE__);
}

void DrawPictureAt(OffscreenBitmap& bitmap, std::string_view file_name, const Rect& rect) {
  OffscreenBitmap picture;
  picture.LoadPicture(file_name, rect.Width(), rect.Height());
  picture.DrawToBitmap(bitmap, rect.Left, rect.Top);
}

}  // namespace wf
