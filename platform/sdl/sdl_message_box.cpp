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
  Rect area;
  std::string label;
  MessageAnswer answer;
};

class BoxCanvas {
 public:
  BoxCanvas(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 3) {}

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
  PixelSurface Surface() { return {pixels_.data(), width_, height_, width_ * 3}; }
  ConstPixelSurface View() const { return {pixels_.data(), width_, height_, width_ * 3}; }
  std::uint8_t* Row(int y) { return &pixels_[static_cast<std::size_t>(y) * width_ * 3]; }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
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
  MessageBoxLayout layout;
  std::string caption;
  std::vector<Button> buttons;
  std::size_t focus = 0;
  MessageAnswer cancel_answer = MessageAnswer::kOk;
  BoxCanvas under{0, 0};
};

void SdlPlatform::OpenMessage(std::string_view text, std::string_view caption,
                              MessageButtons buttons) {
  auto box = std::make_unique<OpenBox>();
  box->cancel_answer = buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kNo;
  if (buttons == MessageButtons::kOk) {
    box->buttons.push_back({{}, std::string(txt::kButtonOk), MessageAnswer::kOk});
  } else {
    box->buttons.push_back({{}, std::string(txt::kButtonYes), MessageAnswer::kYes});
    box->buttons.push_back({{}, std::string(txt::kButtonNo), MessageAnswer::kNo});
  }
  box->caption = caption;
  box->layout = LayOutMessageBox(text, caption, box->buttons.size(), kWidth, kHeight);
  for (std::size_t i = 0; i < box->buttons.size(); ++i) {
    box->buttons[i].area = box->layout.buttons[i];
  }
  const Rect& area = box->layout.box;
  // Keep what lies under the box.
  box->under = BoxCanvas(area.Width(), area.Height());
  for (int y = 0; y < area.Height(); ++y) {
    std::memcpy(box->under.Row(y),
                frame_.data() + (static_cast<std::size_t>(area.Top + y) * kWidth + area.Left) * 3,
                static_cast<std::size_t>(area.Width()) * 3);
  }
  box_ = std::move(box);
  // Without a window nobody can answer: the box answers as Escape would.
  if (Surface() == nullptr || SessionEndRequested()) {
    AnswerBox(box_->cancel_answer);
    return;
  }
  DrawBox();
}

void SdlPlatform::DrawBox() {
  const OpenBox& box = *box_;
  const Rect& area = box.layout.box;
  BoxCanvas canvas(area.Width(), area.Height());
  canvas.Fill({0, 0, area.Width(), area.Height()}, kBoxBackground);
  canvas.Fill({0, 0, area.Width(), kMessageCaptionHeight}, kCaptionBar);
  canvas.Frame({0, 0, area.Width(), area.Height()}, kBoxFrame);
  canvas.Text(8, (kMessageCaptionHeight - kMessageCaptionFont.height) / 2, box.caption,
              kMessageCaptionFont, kWhite);
  int y = box.layout.text_top;
  for (const std::string& line : box.layout.lines) {
    canvas.Text(kMessagePadding, y, line, kMessageTextFont, kBlack);
    y += box.layout.line_height;
  }
  for (std::size_t i = 0; i < box.buttons.size(); ++i) {
    const Button& button = box.buttons[i];
    const Rect& r = button.area;
    canvas.Fill(r, kButtonFace);
    canvas.Frame(r, i == box.focus ? kFocusFrame : kButtonFrame);
    if (i == box.focus) canvas.Frame({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, kFocusFrame);
    const int label_width = MeasureText(button.label, kMessageTextFont);
    canvas.Text(r.Left + (kMessageButtonWidth - label_width) / 2,
                r.Top + (kMessageButtonHeight - kMessageTextFont.height) / 2, button.label,
                kMessageTextFont, kBlack);
  }
  CopyToWindow(canvas.View(), 0, 0, area.Width(), area.Height(), area.Left, area.Top);
}

void SdlPlatform::AnswerBox(MessageAnswer answer) {
  const Rect area = box_->layout.box;
  CopyToWindow(box_->under.View(), 0, 0, area.Width(), area.Height(), area.Left, area.Top);
  box_.reset();
  box_answer_ = answer;
}

void SdlPlatform::CancelBox() {
  if (!box_) return;
  AnswerBox(box_->cancel_answer);
  box_answer_.reset();
}

void SdlPlatform::HandleBoxEvent(const SDL_Event& event) {
  OpenBox& box = *box_;
  switch (event.type) {
    case SDL_QUIT:
      close_requested_in_box_ = true;
      break;
    case SDL_WINDOWEVENT:
      // A close request waits until the box is answered.
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) close_requested_in_box_ = true;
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
          AnswerBox(box.buttons[box.focus].answer);
          break;
        case SDLK_ESCAPE:
          AnswerBox(box.cancel_answer);
          break;
        case SDLK_LEFT:
        case SDLK_RIGHT:
        case SDLK_TAB:
          box.focus = (box.focus + 1) % box.buttons.size();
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
      for (const Button& button : box.buttons) {
        if (button.area.Contains(x - box.layout.box.Left, y - box.layout.box.Top)) {
          AnswerBox(button.answer);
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
  box_.reset();
  ReleaseDevices();
}

}  // namespace wf
