// The stage select screen: the current stage's thumbnail, arrows to the neighbouring stages,
// the stage's title and free-word count, "Config" for the range settings and "記録" for the
// records.
#pragma once

namespace wf {

// Stage 26, the extra stage that asks the words of all 25 pools together.
inline constexpr int kAnotherStage = 26;

bool HasPrevStage();
// The current stage is 1..24 and cleared.
bool HasNextStage();
// Words of the current stage's pool that are not sealed; for stage 26, of all 25 pools.
int CountFreeWords();

// Draws into BackBitmap only; the next frame brings it to the window.
void DrawStageSelect();
// The stage select without its records button (DrawStageSelect adds the button on top).
void DrawStageSelectPicture();
void StageSelectFrame();
void StageSelectClick();

}  // namespace wf
