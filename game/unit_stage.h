// The rules of a battle.
#pragma once

namespace wf {

void StartStage();
void RestartStage();
void StartMissedRun();
void ContinueAfterAnswer();

}  // namespace wf
