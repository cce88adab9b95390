// The story view: a picture area, a text area of white lines on black and the close button
// "×" with its hover tint, all drawn into MainBitmap from the story's page.
#pragma once

#include "draw/screen_session.h"
#include "script/story.h"

namespace wf {

// The whole story screen for the page. A picture is shown at the top left in its own size
// (over the text area too when it is taller than the picture area); one that cannot be loaded
// leaves the picture area blank and throws its PictureError once the rest is drawn.
void DrawStoryPage(const StoryPage& page, ScreenSession& session);
// The close button with its hover tint, drawn again after a pointer move.
void DrawCloseButton(ScreenSession& session);

}  // namespace wf
