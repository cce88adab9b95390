// Message boxes drawn inside the game window with the game's own text renderer, so that
// Japanese shows on any desktop. While a box is open, window events go to the box only; the
// picture under the box comes back when it is answered.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common/font_renderer.h"
#include "platform/sdl/message_box_layout.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/session_signals.h"
#include "texts.h"

namespace wf {
namespace {

struct Button {
  Rect Area;
  std::string Label;
  MessageAnswer Answer;
};

class BoxCanvas {
 public:
  BoxCanvas(int width, int height)
      : Width_(width), Height_(height), Pixels_(static_cast<std::size_t>(width) * height * 3) {}

  void Fill(const Rect& r, Pixel colour) { FillRect(Surface(), r, colour); }
  void Frame(const Rect& r, Pixel colour) {
    Fill({r.Left, r.Top, r.Right, r.Top + 1}, colour);
    Fill({r.Left, r.Bottom - 1, r.Right, r.Bottom}, colour);
    Fill({r.Left, r.Top, r.Left + 1, r.Bottom}, colour);
    Fill({r.Right - 1, r.Top, r.Right, r.Bottom}, colour);
  }
  void Text(int x, int y, std::string_view text, const FontSpec& font, Pixel colour) {
    RenderText(Surface(), x, y, text, font, colour);
  }
  PixelSurface Surface() { return {Pixels_.data(), Width_, Height_, Width_ * 3}; }
  ConstPixelSurface View() const { return {Pixels_.data(), Width_, Height_, Width_ * 3}; }
  std::uint8_t* Row(int y) { return &Pixels_[static_cast<std::size_t>(y) * Width_ * 3]; }

 private:
  int Width_;
  int Height_;
  std::vector<std::uint8_t> Pixels_;
};

// Blue, Green, Red.
constexpr Pixel kBoxBackground{240, 240, 240};
constexpr Pixel kCaptionBar{120, 60, 40};
constexpr Pixel kBoxFrame{30, 30, 30};
constexpr Pixel kButtonFace{215, 215, 215};
constexpr Pixel kFocusFrame{160, 60, 40};
constexpr Pixel kButtonFrame{120, 120, 120};
constexpr Pixel kWhite{255, 255, 255};
constexpr Pixel kBlack{0, 0, 0};

}  // namespace

struct SdlPlatform::OpenBox {
  MessageBoxLayout Layout;
  std::string Caption;
  std::vector<Button> Buttons;
  std::size_t Focus = 0;
  MessageAnswer CancelAnswer = MessageAnswer::kOk;
  BoxCanvas Under{0, 0};
};

void SdlPlatform::OpenMessage(std::string_view text, std::string_view caption,
                              MessageButtons buttons) {
  auto box = std::make_unique<OpenBox>();
  box->CancelAnswer = buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kNo;
  if (buttons == MessageButtons::kOk) {
    box->Buttons.push_back({{}, std::string(txt::kButtonOk), MessageAnswer::kOk});
  } else {
    box->Buttons.push_back({{}, std::string(txt::kButtonYes), MessageAnswer::kYes});
    box->Buttons.push_back({{}, std::string(txt::kButtonNo), MessageAnswer::kNo});
  }
  box->Caption = caption;
  box->Layout = LayOutMessageBox(text, caption, box->Buttons.size(), kWidth, kHeight);
  for (std::size_t i = 0; i < box->Buttons.size(); ++i) {
    box->Buttons[i].Area = box->Layout.Buttons[i];
  }
  const Rect& area = box->Layout.Box;
  // Keep what lies under the box.
  box->Under = BoxCanvas(area.Width(), area.Height());
  for (int y = 0; y < area.Height(); ++y) {
    std::memcpy(box->Under.Row(y),
                Frame_.data() + (static_cast<std::size_t>(area.Top + y) * kWidth + area.Left) * 3,
                static_cast<std::size_t>(area.Width()) * 3);
  }
  Box_ = std::move(box);
  // Without a window nobody can answer: the box answers as Escape would.
  if (Surface() == nullptr || SessionEndRequested()) {
    AnswerBox(Box_->CancelAnswer);
    return;
  }
  DrawBox();
}

void SdlPlatform::DrawBox() {
  const OpenBox& box = *Box_;
  const Rect& area = box.Layout.Box;
  BoxCanvas canvas(area.Width(), area.Height());
  canvas.Fill({0, 0, area.Width(), area.Height()}, kBoxBackground);
  canvas.Fill({0, 0, area.Width(), kMessageCaptionHeight}, kCaptionBar);
  canvas.Frame({0, 0, area.Width(), area.Height()}, kBoxFrame);
  canvas.Text(8, (kMessageCaptionHeight - kMessageCaptionFont.Height) / 2, box.Caption,
              kMessageCaptionFont, kWhite);
  int y = box.Layout.TextTop;
  for (const std::string& line : box.Layout.Lines) {
    canvas.Text(kMessagePadding, y, line, kMessageTextFont, kBlack);
    y += box.Layout.LineHeight;
  }
  for (std::size_t i = 0; i < box.Buttons.size(); ++i) {
    const Button& button = box.Buttons[i];
    const Rect& r = button.Area;
    canvas.Fill(r, kButtonFace);
    canvas.Frame(r, i == box.Focus ? kFocusFrame : kButtonFrame);
    if (i == box.Focus)
      canvas.Frame({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, kFocusFrame);
    const int label_width = MeasureText(button.Label, kMessageTextFont);
    canvas.Text(r.Left + (kMessageButtonWidth - label_width) / 2,
                r.Top + (kMessageButtonHeight - kMessageTextFont.Height) / 2, button.Label,
                kMessageTextFont, kBlack);
  }
  CopyToWindow(canvas.View(), 0, 0, area.Width(), area.Height(), area.Left, area.Top);
}

void SdlPlatform::AnswerBox(MessageAnswer answer) {
  const Rect area = Box_->Layout.Box;
  CopyToWindow(Box_->Under.View(), 0, 0, area.Width(), area.Height(), area.Left, area.Top);
  Box_.reset();
  BoxAnswer_ = answer;
}

void SdlPlatform::CancelBox() {
  if (!Box_) return;
  AnswerBox(Box_->CancelAnswer);
  BoxAnswer_.reset();
}

void SdlPlatform::HandleBoxEvent(const SDL_Event& event) {
  OpenBox& box = *Box_;
  switch (event.type) {
    case SDL_QUIT:
      CloseRequestedInBox_ = true;
      break;
    case SDL_WINDOWEVENT:
      // A close request waits until the box is answered.
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) CloseRequestedInBox_ = true;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        PresentAll();
      }
      break;
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
          AnswerBox(box.Buttons[box.Focus].Answer);
          break;
        case SDLK_ESCAPE:
          AnswerBox(box.CancelAnswer);
          break;
        case SDLK_LEFT:
        case SDLK_RIGHT:
        case SDLK_TAB:
          box.Focus = (box.Focus + 1) % box.Buttons.size();
          DrawBox();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN: {
      int x = 0;
      int y = 0;
      if (event.button.button != SDL_BUTTON_LEFT ||
          !ToClient(event.button.x, event.button.y, x, y)) {
        break;
      }
      for (const Button& button : box.Buttons) {
        if (button.Area.Contains(x - box.Layout.Box.Left, y - box.Layout.Box.Top)) {
          AnswerBox(button.Answer);
          return;
        }
      }
      break;
    }
    default:
      break;
  }
}

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
  Box_.reset();
  ReleaseDevices();
}

}  // namespace wf
