#include "draw/story_view.h"

#include <exception>

#include "draw/screen_common.h"
#include "support/assertion.h"
#include "texts.h"

namespace wf {

namespace {

// The page's picture, loaded once while the pages show the same file. An error is handed back
// so the rest of the page is drawn first.
std::exception_ptr DrawStoryPicture(const StoryPage& page, ScreenSession& session) {
  OffscreenBitmap& main = session.MainBitmap;
  main.SetBrushColour(PixelWhite);
  main.FillRect(StoryImageRect);
  if (page.Picture.empty()) return nullptr;
  if (session.StoryPictureName != page.Picture) {
    session.StoryPictureName.clear();
    try {
      // A picture taller than the picture area is shown over the text area too, so only what
      // lies outside the screen is cut.
      session.StoryPicture.LoadPicture(page.Picture, main.Width(), main.Height());
    } catch (const PictureError&) {
      return std::current_exception();
    }
    session.StoryPictureName = page.Picture;
  }
  session.StoryPicture.DrawToBitmap(main, StoryImageRect.Left, StoryImageRect.Top);
  return nullptr;
}

}  // namespace

void DrawStoryPage(const StoryPage& page, ScreenSession& session) {
  const std::exception_ptr picture_error = DrawStoryPicture(page, session);
  OffscreenBitmap& main = session.MainBitmap;
  main.SetBrushColour(PixelBlack);
  main.FillRect(StoryTextRect);
  const int lines_per_page = page.LinesPerPage;
  WF_ASSERT(lines_per_page >= 1 && static_cast<int>(page.Lines.size()) <= lines_per_page,
            "draw/story_view");
  const int h = (StoryTextRect.Height() - 20) / lines_per_page;
  SetTextFont(main, txt::kFontGothic, h - 4, PixelWhite);
  int line_number = 0;
  for (const std::string& line : page.Lines) {
    main.DrawText(20, StoryTextRect.Top + 10 + line_number * h + 2, line);
    ++line_number;
  }
  DrawCloseButton(session);
  if (picture_error) std::rethrow_exception(picture_error);
}

void DrawCloseButton(ScreenSession& session) {
  session.CloseButtonBitmap.DrawToBitmap(session.MainBitmap, StoryCloseRect.Left,
                                         StoryCloseRect.Top);
  HighlightHovered(session, StoryCloseRect);
}

}  // namespace wf
