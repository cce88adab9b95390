#include "draw/range_screen.h"

#include <string>

#include "draw/unit_paint.h"
#include "game/game_data.h"
#include "game/stage_pools.h"
#include "shell/kiln_wave.h"
#include "shell/unit_form.h"

namespace wf {

namespace {

void SetRangeFont(TKilnBitmap& bitmap) {
  SetTextFont(bitmap, txt::kFontGothic, 18, PixelBlack);
}

std::string WithWordSuffix(int count) {
  return std::to_string(count) + std::string(txt::kWordCountSuffix);
}

// The clicked level grows the range down or up, or shrinks it to that one level.
void ChangeRange(int level) {
  const auto n = static_cast<std::uint8_t>(level);
  if (n < GameData.LevelFrom) {
    GameData.LevelFrom = n;
  } else if (n > GameData.LevelTo) {
    GameData.LevelTo = n;
  } else {
    GameData.LevelFrom = n;
    GameData.LevelTo = n;
  }
}

}  // namespace

int RangeWordTotal() {
  int total = 0;
  for (int level = GameData.LevelFrom; level <= GameData.LevelTo; ++level) {
    total += LevelWordCount(level);
  }
  return total;
}

int WordsPerStage(int total) {
  return (total + 24) / 25;
}

void DrawRangeSettings() {
  TKilnBitmap& back = *BackBitmap;
  back.Fill(PixelWhite);
  SetRangeFont(back);
  DrawCenteredLines(back, RangeHeadingRect, {txt::kRangeHeading});
  for (int n = 1; n <= kLevelColumnCount; ++n) {
    const TRect& column = LevelRects[static_cast<std::size_t>(n)];
    FillGradient(back, column);
    const std::string heading = std::string(txt::kLevelColumnPrefix) + std::to_string(n) +
                                std::string(txt::kLevelColumnSuffix);
    const std::string words = WithWordSuffix(LevelWordCount(n));
    DrawCenteredLines(back, column, {heading, "", LevelNames[static_cast<std::size_t>(n)], words});
  }
  FillGradient(back, DecideButtonRect);
  DrawCenteredLines(back, DecideButtonRect, {txt::kDecideButton});
  RangeRedraw();
}

void RangeRedraw() {
  TKilnBitmap& main = *MainBitmap;
  BackBitmap->DrawToBitmap(main, 0, 0);
  SetRangeFont(main);
  for (int n = 1; n <= kLevelColumnCount; ++n) {
    const TRect& column = LevelRects[static_cast<std::size_t>(n)];
    HighlightHovered(column);
    if (n < GameData.LevelFrom || n > GameData.LevelTo) PaleOut(column);
  }
  const int total = RangeWordTotal();
  const std::string total_line = std::string(txt::kRangeTotalPrefix) + WithWordSuffix(total);
  const std::string per_stage_line = std::string(txt::kPerStagePrefix) +
                                     std::to_string(WordsPerStage(total)) +
                                     std::string(txt::kPerStageSuffix);
  DrawCenteredLines(main, RangeTotalRect, {total_line, per_stage_line});
  HighlightHovered(DecideButtonRect);
  RepaintScreen();
}

void RangeClick() {
  if (MouseInRect(DecideButtonRect)) {
    TKilnWave::PlayWave(txt::kWaveGaso, false);
    BuildStagePools();
    SetScreenState(ssStageSelect);
    return;
  }
  for (int n = 1; n <= kLevelColumnCount; ++n) {
    if (!MouseInRect(LevelRects[static_cast<std::size_t>(n)])) continue;
    TKilnWave::PlayWave(txt::kWavePopon, false);
    ChangeRange(n);
    RangeRedraw();
    return;
  }
}

}  // namespace wf
