// The story view: a picture area, a text area of white lines on black and the close button
// "×" with its hover tint, all drawn into MainBitmap.
#pragma once

#include <cstdint>
#include <string_view>

namespace wf {

// Lines the current page is divided into (set by the story before every page).
extern std::int32_t StoryLinesPerPage;

void ClearStoryImage();
// The picture at the top left of the picture area in its own size; PictureError when it cannot
// be loaded.
void ShowStoryImage(std::string_view file_name);
void ClearStoryText();
// The next line of the page; an assertion failure when the page is already full.
void AddStoryLine(std::string_view text);
void DrawCloseButton();
// Frame work of the story screen: the close button is redrawn and copied to the window alone.
void StoryFrame();

}  // namespace wf
