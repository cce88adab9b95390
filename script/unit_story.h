// The story between stages.
#pragma once

namespace wf {

void OpenStory();
void CloseStory();
void StartStageStory(int stage);
void NextStoryPage();
void EndStory();

}  // namespace wf
