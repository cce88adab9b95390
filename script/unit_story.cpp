#include "script/unit_story.h"

namespace wf {

// Not built yet: the screen draws nothing and a click does nothing.
void OpenStory() {}
void CloseStory() {}
void StartStageStory(int) {}
void NextStoryPage() {}
void EndStory() {}

}  // namespace wf
