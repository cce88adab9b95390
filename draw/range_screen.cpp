#include "draw/range_screen.h"

#include <string>

#include "draw/screen_common.h"
#include "game/stage_choice.h"
#include "game/stage_pools.h"

namespace wf {

namespace {

void SetRangeFont(OffscreenBitmap& bitmap) {
  SetTextFont(bitmap, txt::kFontGothic, 18, PixelBlack);
}

std::string WithWordSuffix(int count) {
  return std::to_string(count) + std::string(txt::kWordCountSuffix);
}

}  // namespace

void DrawRangeSettings(const GameData& record, ScreenSession& session) {
  OffscreenBitmap& back = session.BackBitmap;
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
  RangeRedraw(record, session);
}

void RangeRedraw(const GameData& record, ScreenSession& session) {
  OffscreenBitmap& main = session.MainBitmap;
  session.BackBitmap.DrawToBitmap(main, 0, 0);
  SetRangeFont(main);
  for (int n = 1; n <= kLevelColumnCount; ++n) {
    const Rect& column = LevelRects[static_cast<std::size_t>(n)];
    HighlightHovered(session, column);
    if (n < record.LevelFrom || n > record.LevelTo) PaleOut(main, column);
  }
  const int total = RangeWordTotal(record);
  const std::string total_line = std::string(txt::kRangeTotalPrefix) + WithWordSuffix(total);
  const std::string per_stage_line = std::string(txt::kPerStagePrefix) +
                                     std::to_string(WordsPerStage(total)) +
                                     std::string(txt::kPerStageSuffix);
  DrawCenteredLines(main, RangeTotalRect, {total_line, per_stage_line});
  HighlightHovered(session, DecideButtonRect);
}

int RangeLevelAt(const ScreenSession& session) {
  for (int n = 1; n <= kLevelColumnCount; ++n) {
    if (MouseInRect(session, LevelRects[static_cast<std::size_t>(n)])) return n;
  }
  return 0;
}

}  // namespace wf
