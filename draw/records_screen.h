// The records screen drawn over the stage select: per level a bar of sealed, alive and
// outside-the-range words, the 25 stages' cleared marks and the hardest living words. Also the
// stage select's button that opens it.
#pragma once

#include "draw/offscreen_bitmap.h"
#include "game/progress_summary.h"

namespace wf {

// Bottom right of the stage select, the mirror image of "Config": nothing else is drawn there.
inline constexpr Rect RecordsButtonRect{440, 390, 575, 430};

inline constexpr int kHardestWordsShown = 10;
inline constexpr int kRecordsBarWidth = 300;

// Blue, Green, Red.
inline constexpr Pixel RecordsSealedColour{64, 160, 0};      // green
inline constexpr Pixel RecordsAliveColour{64, 64, 224};      // red
inline constexpr Pixel RecordsOutsideColour{208, 208, 208};  // light grey

// The whole bar of level 1..5; its sealed part starts at the left edge, then alive, then
// outside.
Rect RecordsBarRect(int level);
// The cleared mark of battle stage 1..25.
Rect RecordsStageMarkRect(int stage);

void DrawRecordsButton(OffscreenBitmap& back);
// Draws the whole screen into target (600 × 450), with whether the words are spoken.
void DrawRecordsScreen(OffscreenBitmap& target, const ProgressSummary& summary, bool speech_on);

}  // namespace wf
