#include "draw/range_screen.h"

#include <string>

#include "draw/screen_common.h"
#include "game/game_data.h"
#include "game/stage_pools.h"
#include "shell/main_form.h"
#include "shell/sound_cues.h"

namespace wf {

namespace {

void SetRangeFont(OffscreenBitmap& bitmap) {
  SetTextFont(bitmap, txt::kFontGothic, 18, PixelBlack);
}

std::string WithWordSuffix(int count) {
  return std::to_string(count) + std::string(txt::kWordCountSuffix);
}

// The clicked level grows the range down or up, or shrinks it to that one level.
void ChangeRange(int level) {
  const auto n = static_cast<std::uint8_t>(level);
  if (n < CurrentGame.LevelFrom) {
    CurrentGame.LevelFrom = n;
  } else if (n > CurrentGame.LevelTo) {
    CurrentGame.LevelTo = n;
  } else {
    CurrentGame.LevelFrom = n;
    CurrentGame.LevelTo = n;
  }
}

}  // namespace

std::string LevelRangeText(int from, int to) {
  const auto name = [](int level) {
    return level >= 1 && level <= kLevelCount ? LevelNames[static_cast<std::size_t>(level)] : "";
  };
  if (from == to) return std::string(name(from));
  return std::string(name(from)) + std::string(txt::kRecordsRangeJoin) + std::string(name(to));
}

int RangeWordTotal() {
  int total = 0;
  for (int level = CurrentGame.LevelFrom; level <= CurrentGame.LevelTo; ++level) {
    total += LevelWordCount(level);
  }
  return total;
}

int WordsPerStage(int total) {
  return (total + 24) / 25;
}

void DrawRangeSettings() {
  OffscreenBitmap& back = *BackBitmap;
  back.Fill(PixelWhite);
  SetRangeFont(back);
  DrawCenteredLines(back, RangeHeadingRect, {txt::kRangeHeading});
  for (int n = 1; n <= kLevelColumnCount; ++n) {
    const Rect& column = LevelRects[static_cast<std::size_t>(n)];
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
  OffscreenBitmap& main = *MainBitmap;
  BackBitmap->DrawToBitmap(main, 0, 0);
  SetRangeFont(main);
  for (int n = 1; n <= kLevelColumnCount; ++n) {
    const Rect& column = LevelRects[static_cast<std::size_t>(n)];
    HighlightHovered(column);
    if (n < CurrentGame.LevelFrom || n > CurrentGame.LevelTo) PaleOut(column);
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
    SoundCues::PlayWave(txt::kWaveGaso, false);
    BuildStagePools();
    SetScreenState(ssStageSelect);
    return;
  }
  for (int n = 1; n <= kLevelColumnCount; ++n) {
    if (!MouseInRect(LevelRects[static_cast<std::size_t>(n)])) continue;
    SoundCues::PlayWave(txt::kWavePopon, false);
    ChangeRange(n);
    RangeRedraw();
    return;
  }
}

}  // namespace wf
