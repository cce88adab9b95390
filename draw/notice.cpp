#include "draw/notice.h"

#include "draw/screen_common.h"
#include "texts.h"

namespace wf {

void DrawNotice(ScreenSession& session, std::string_view text) {
  OffscreenBitmap& notice = session.NoticeBitmap;
  notice.SetSize(kNoticeRect.Width(), kNoticeRect.Height());
  notice.SetBrushColour(PixelBlack);
  notice.FillRect({0, 0, notice.Width(), notice.Height()});
  FillGradient(notice, {1, 1, notice.Width() - 1, notice.Height() - 1});
  SetTextFont(notice, txt::kFontGothic, 16, PixelBlack);
  DrawCenteredLines(notice, {0, 0, notice.Width(), notice.Height()}, {text});
  session.NoticeShown = true;
}

}  // namespace wf
