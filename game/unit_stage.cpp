#include "game/unit_stage.h"

namespace wf {

// Not built yet: the screen draws nothing and a click does nothing.
void StartStage() {}
void RestartStage() {}
void StartMissedRun() {}
void ContinueAfterAnswer() {}

}  // namespace wf
