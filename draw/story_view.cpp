#include "draw/story_view.h"

#include <exception>
#include <utility>

#include "draw/screen_common.h"
#include "support/assertion.h"
#include "texts.h"

namespace wf {

namespace {

void ClearPictureArea(OffscreenBitmap& main) {
  main.SetBrushColour(PixelWhite);
  main.FillRect(StoryImageRect);
}

void ShowPicture(const std::string& path, ScreenSession& session) {
  OffscreenBitmap& main = session.MainBitmap;
  // Kept while the pages show the same file.
  if (session.StoryPictureName != path) {
    session.StoryPictureName.clear();
    // A picture taller than the picture area is shown over the text area too, so only what
    // lies outside the screen is cut.
    session.StoryPicture.LoadPicture(path, main.Width(), main.Height());
    session.StoryPictureName = path;
  }
  session.StoryPicture.DrawToBitmap(main, StoryImageRect.Left, StoryImageRect.Top);
}

void ShowLines(const StoryChange& change, OffscreenBitmap& main) {
  main.SetBrushColour(PixelBlack);
  main.FillRect(StoryTextRect);
  const int lines_per_page = change.LinesPerPage;
  WF_ASSERT(lines_per_page >= 1 && static_cast<int>(change.Lines.size()) <= lines_per_page,
            "draw/story_view");
  const int h = (StoryTextRect.Height() - 20) / lines_per_page;
  SetTextFont(main, txt::kFontGothic, h - 4, PixelWhite);
  int line_number = 0;
  for (const std::string& line : change.Lines) {
    main.DrawText(20, StoryTextRect.Top + 10 + line_number * h + 2, line);
    ++line_number;
  }
}

}  // namespace

void DrawStoryChanges(StoryPage& page, ScreenSession& session) {
  const std::vector<StoryChange> changes = std::exchange(page.Changes, {});
  OffscreenBitmap& main = session.MainBitmap;
  std::exception_ptr picture_error;
  for (const StoryChange& change : changes) {
    switch (change.Kind) {
      case StoryChange::Kind::kClear:
        ClearPictureArea(main);
        main.SetBrushColour(PixelBlack);
        main.FillRect(StoryTextRect);
        break;
      case StoryChange::Kind::kPicture:
        try {
          ShowPicture(change.Picture, session);
        } catch (const PictureError&) {
          if (!picture_error) picture_error = std::current_exception();
        }
        break;
      case StoryChange::Kind::kNoPicture:
        ClearPictureArea(main);
        break;
      case StoryChange::Kind::kText:
        ShowLines(change, main);
        break;
    }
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
