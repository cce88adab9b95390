#include "draw/story_view.h"

#include <utility>

#include "draw/screen_common.h"
#include "support/assertion.h"
#include "texts.h"

namespace wf {

std::int32_t StoryLinesPerPage = 6;

void ClearStoryImage() {
  MainBitmap->SetBrushColor(PixelWhite);
  MainBitmap->FillRect(StoryImageRect);
  DrawCloseButton();
}

void ShowStoryImage(std::string_view file_name) {
  // A picture taller than the picture area is shown over the text area too, so only what lies
  // outside the screen is cut.
  DrawPictureAt(
      *MainBitmap, file_name,
      {StoryImageRect.Left, StoryImageRect.Top, MainBitmap->Width(), MainBitmap->Height()});
  DrawCloseButton();
}

void ClearStoryText() {
  MainBitmap->SetBrushColor(PixelBlack);
  MainBitmap->FillRect(StoryTextRect);
  StoryLineCount = 0;
}

void AddStoryLine(std::string_view text) {
  WF_ASSERT(StoryLineCount < StoryLinesPerPage, "UnitPaint");
  const int h = (StoryTextRect.Height() - 20) / StoryLinesPerPage;
  SetTextFont(*MainBitmap, txt::kFontGothic, h - 4, PixelWhite);
  MainBitmap->DrawText(20, StoryTextRect.Top + 10 + StoryLineCount * h + 2, text);
  ++StoryLineCount;
}

void DrawCloseButton() {
  CloseButtonBitmap->DrawToBitmap(*MainBitmap, StoryCloseRect.Left, StoryCloseRect.Top);
  HighlightHovered(StoryCloseRect);
}

void StoryFrame() {
  DrawCloseButton();
  const Rect& r = StoryCloseRect;
  Host().CopyToWindow(std::as_const(*MainBitmap).Surface(), r.Left, r.Top, r.Width(), r.Height(),
                      r.Left, r.Top);
}

}  // namespace wf
