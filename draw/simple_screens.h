// The title with its blink, the stage intro, and the dead, nightfall and stage-clear screens.
#pragma once

#include "draw/screen_session.h"

namespace wf {

// Throws PictureError when the title picture cannot be loaded.
void DrawTitle(ScreenSession& session);
// Swaps pure red and pure yellow pixels of the title.
void TitleBlink(OffscreenBitmap& title);
void DrawStageIntro(ScreenSession& session, int stage);
void DrawDeadScreen(ScreenSession& session, int stage);
void DrawNightfallScreen(ScreenSession& session);
void DrawStageClearScreen(ScreenSession& session);

}  // namespace wf
