// The story view: a picture area, a text area of white lines on black and the close button
// "×" with its hover tint, all drawn into MainBitmap from the story's changes.
#pragma once

#include "draw/screen_session.h"
#include "script/story.h"

namespace wf {

// Draws the page's changes in their order onto what the screen shows, and forgets them. A
// picture is shown at the top left in its own size, over the text area too when it is taller
// than the picture area; one that cannot be loaded leaves the screen as it was and throws its
// PictureError once the other changes are drawn.
void DrawStoryChanges(StoryPage& page, ScreenSession& session);
// The close button with its hover tint, drawn again after a pointer move.
void DrawCloseButton(ScreenSession& session);

}  // namespace wf
