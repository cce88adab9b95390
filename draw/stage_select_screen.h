// The stage select screen.
#pragma once

namespace wf {

void DrawStageSelect();
void StageSelectFrame();
void StageSelectClick();

}  // namespace wf
