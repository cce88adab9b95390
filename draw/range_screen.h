// The range settings screen: the choice of the contiguous range of word levels that the
// stages ask, confirmed with "決定".
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "draw/offscreen_bitmap.h"
#include "texts.h"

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

// Level names 1..5 (index 0 unused).
inline constexpr std::array<std::string_view, kLevelColumnCount + 1> LevelNames = {
    "", txt::kLevelName1, txt::kLevelName2, txt::kLevelName3, txt::kLevelName4, txt::kLevelName5};

// The level range as the records show it: "from～to", or the one level's name when from and
// to are the same (code page 932).
std::string LevelRangeText(int from, int to);

// Words of the levels LevelFrom..LevelTo of CurrentGame; 0 when LevelTo is below LevelFrom.
int RangeWordTotal();
// Words per stage when total words are cut into 25 stages, rounded up.
int WordsPerStage(int total);

void DrawRangeSettings();
void RangeRedraw();
void RangeClick();

}  // namespace wf
