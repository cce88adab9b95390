#include "draw/stage_select_screen.h"

namespace wf {

// Not built yet: the screen draws nothing and a click does nothing.
void DrawStageSelect() {}
void StageSelectFrame() {}
void StageSelectClick() {}

}  // namespace wf
