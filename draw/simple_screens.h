// The title with its blink, the stage intro, and the dead, nightfall and stage-clear screens.
#pragma once

namespace wf {

void DrawTitle();
// Swaps pure red and pure yellow pixels of MainBitmap.
void TitleBlink();
void DrawStageIntro();
void DrawDeadScreen();
void DrawNightfallScreen();
void DrawStageClearScreen();

}  // namespace wf
