#include "draw/simple_screens.h"

#include <cstring>

#include "draw/unit_paint.h"
#include "game/game_data.h"
#include "texts.h"

namespace wf {

void DrawTitle() {
  MainBitmap->LoadPicture(txt::kTitlePicturePath);
}

void TitleBlink() {
  TKilnBitmap& bitmap = *MainBitmap;
  for (int row = 0; row < bitmap.Height(); ++row) {
    TPixel* pixel = bitmap.Pixels[row];
    TPixel* const end = pixel + bitmap.Width();
    for (; pixel != end; ++pixel) {
      // Both colours have blue 0 and red 255: most pixels are rejected by the first test.
      if (pixel->Blue != 0 || pixel->Red != 255) continue;
      if (pixel->Green == 255) {
        pixel->Green = 0;
      } else if (pixel->Green == 0) {
        pixel->Green = 255;
      }
    }
  }
}

void DrawStageIntro() {
  MainBitmap->SetSize(Host().ClientWidth(), Host().ClientHeight());
  MainBitmap->Fill(PixelBlack);
  SetTextFont(*MainBitmap, txt::kFontGothic, 18, PixelWhite);
  const std::string title = StageTitle();
  DrawCenteredLines(*MainBitmap, ScreenRect, {title});
}

void DrawDeadScreen() {
  MainBitmap->Fill(PixelBlack);
  SetTextFont(*MainBitmap, txt::kFontMincho, 20, PixelRed);
  DrawCenteredLines(
      *MainBitmap, ScreenRect,
      {txt::kDeadLine1, GameData.Stage > 25 ? txt::kDeadLineMany : txt::kDeadLineStage});
}

void DrawNightfallScreen() {
  MainBitmap->Fill(PixelBlack);
  SetTextFont(*MainBitmap, txt::kFontGothic, 20, PixelWhite);
  DrawCenteredLines(*MainBitmap, ScreenRect,
                    {txt::kNightfallLine1, txt::kNightfallLine2, txt::kNightfallLine3});
}

void DrawStageClearScreen() {
  MainBitmap->Fill(PixelBlack);
  SetTextFont(*MainBitmap, txt::kFontGothic, 20, PixelWhite);
  DrawCenteredLines(*MainBitmap, ScreenRect, {txt::kClearLine1, txt::kClearLine2});
}

}  // namespace wf
