// The range settings screen: the choice of the contiguous range of word levels that the
// stages ask, confirmed with "決定".
#pragma once

#include <array>
#include <string_view>

#include "draw/screen_session.h"
#include "game/game_data.h"
#include "game/stage_choice.h"

namespace wf {

inline constexpr int kLevelColumnCount = 5;

// The level columns 1..5 (index 0 unused): level n is (30 + 110 (n - 1), 50)-(130 + 110 (n - 1),
// 350). Fixed, so a click is hit-tested the same whether or not the screen was drawn yet.
inline constexpr std::array<Rect, kLevelColumnCount + 1> LevelRects = [] {
  std::array<Rect, kLevelColumnCount + 1> rects{};
  for (int n = 1; n <= kLevelColumnCount; ++n) {
    rects[static_cast<std::size_t>(n)] = {30 + 110 * (n - 1), 50, 130 + 110 * (n - 1), 350};
  }
  return rects;
}();

void DrawRangeSettings(const GameData& record, ScreenSession& session);
// Also runs on every pointer move: the still part from BackBitmap, the range and the tints.
void RangeRedraw(const GameData& record, ScreenSession& session);
// The level column 1..5 under the pointer, or 0.
int RangeLevelAt(const ScreenSession& session);

}  // namespace wf
