#include "draw/story_view.h"

namespace wf {

// Not built yet: the screen draws nothing and a click does nothing.
void StoryFrame() {}

}  // namespace wf
