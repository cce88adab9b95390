// The stage select screen: the current stage's thumbnail, arrows to the neighbouring stages,
// the stage's title and free-word count, "Config" for the range settings and "記録" for the
// records.
#pragma once

#include "draw/screen_session.h"
#include "game/game.h"

namespace wf {

// Draws into BackBitmap only; StageSelectFrame brings it to MainBitmap. A thumbnail that
// cannot be loaded leaves its area black and throws its PictureError once the rest is drawn.
void DrawStageSelect(const Game& game, ScreenSession& session);
// The stage select without its records button (DrawStageSelect adds the button on top).
void DrawStageSelectPicture(const Game& game, ScreenSession& session);
// BackBitmap onto MainBitmap with the hover tints.
void StageSelectFrame(const GameData& record, ScreenSession& session);

enum class StageSelectControl { kNone, kThumbnail, kPrevStage, kNextStage, kConfig, kRecords };
// The control under the pointer; the arrows only where they are shown.
StageSelectControl StageSelectControlAt(const GameData& record, const ScreenSession& session);

}  // namespace wf
