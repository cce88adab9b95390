// The story view: picture, text lines and the close button.
#pragma once

namespace wf {

void StoryFrame();

}  // namespace wf
