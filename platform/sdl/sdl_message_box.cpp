// Modal message boxes drawn inside the game window with the game's own text renderer, so that
// Japanese shows on any desktop. While a box is open, window events go to the box only; the
// picture under the box comes back when it closes.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common/font_renderer.h"
#include "platform/sdl/message_box_layout.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/session_signals.h"
#include "texts.h"

namespace wf {
namespace {

struct Button {
  WindowRect area;
  std::string label;
  MessageAnswer answer;
};

class BoxCanvas {
 public:
  BoxCanvas(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 3) {}

  void Fill(const WindowRect& r, Rgb colour) {
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, height_); ++y) {
      for (int x = std::max(r.left, 0); x < std::min(r.right, width_); ++x) {
        std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 3];
        p[0] = colour.blue;
        p[1] = colour.green;
        p[2] = colour.red;
      }
    }
  }
  void Frame(const WindowRect& r, Rgb colour) {
    Fill({r.left, r.top, r.right, r.top + 1}, colour);
    Fill({r.left, r.bottom - 1, r.right, r.bottom}, colour);
    Fill({r.left, r.top, r.left + 1, r.bottom}, colour);
    Fill({r.right - 1, r.top, r.right, r.bottom}, colour);
  }
  void Text(int x, int y, std::string_view text, const FontSpec& font, Rgb colour) {
    RenderText({pixels_.data(), width_, height_, width_ * 3}, x, y, text, font, colour);
  }
  ConstPixelSurface Surface() const { return {pixels_.data(), width_, height_, width_ * 3}; }
  std::uint8_t* Row(int y) { return &pixels_[static_cast<std::size_t>(y) * width_ * 3]; }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

bool Inside(const WindowRect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

MessageAnswer SdlPlatform::ShowMessage(std::string_view text, std::string_view caption,
                                       MessageButtons buttons) {
  const MessageAnswer cancel_answer =
      buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kNo;
  if (Surface() == nullptr || SessionEndRequested()) return cancel_answer;

  std::vector<Button> button_list;
  if (buttons == MessageButtons::kOk) {
    button_list.push_back({{}, std::string(txt::kButtonOk), MessageAnswer::kOk});
  } else {
    button_list.push_back({{}, std::string(txt::kButtonYes), MessageAnswer::kYes});
    button_list.push_back({{}, std::string(txt::kButtonNo), MessageAnswer::kNo});
  }
  const MessageBoxLayout layout =
      LayOutMessageBox(text, caption, button_list.size(), kWidth, kHeight);
  for (std::size_t i = 0; i < button_list.size(); ++i) button_list[i].area = layout.buttons[i];
  const std::vector<std::string>& lines = layout.lines;
  const int line_height = layout.line_height;
  const int box_width = layout.box.right - layout.box.left;
  const int box_height = layout.box.bottom - layout.box.top;
  const int box_left = layout.box.left;
  const int box_top = layout.box.top;

  // Keep what lies under the box.
  BoxCanvas under(box_width, box_height);
  const ConstPixelSurface frame{frame_.data(), kWidth, kHeight, kWidth * 3};
  for (int y = 0; y < box_height; ++y) {
    std::memcpy(under.Row(y), frame.pixels + (box_top + y) * frame.stride + box_left * 3,
                static_cast<std::size_t>(box_width) * 3);
  }

  std::size_t focus = 0;
  const auto draw = [&] {
    BoxCanvas canvas(box_width, box_height);
    canvas.Fill({0, 0, box_width, box_height}, {240, 240, 240});
    canvas.Fill({0, 0, box_width, kMessageCaptionHeight}, {40, 60, 120});
    canvas.Frame({0, 0, box_width, box_height}, {30, 30, 30});
    canvas.Text(8, (kMessageCaptionHeight - kMessageCaptionFont.height) / 2, caption,
                kMessageCaptionFont, {255, 255, 255});
    int y = layout.text_top;
    for (const std::string& line : lines) {
      canvas.Text(kMessagePadding, y, line, kMessageTextFont, {0, 0, 0});
      y += line_height;
    }
    for (std::size_t i = 0; i < button_list.size(); ++i) {
      const Button& button = button_list[i];
      canvas.Fill(button.area, {215, 215, 215});
      canvas.Frame(button.area, i == focus ? Rgb{40, 60, 160} : Rgb{120, 120, 120});
      if (i == focus) {
        canvas.Frame({button.area.left + 1, button.area.top + 1, button.area.right - 1,
                      button.area.bottom - 1},
                     {40, 60, 160});
      }
      const int label_width = MeasureText(button.label, kMessageTextFont);
      canvas.Text(button.area.left + (kMessageButtonWidth - label_width) / 2,
                  button.area.top + (kMessageButtonHeight - kMessageTextFont.height) / 2,
                  button.label, kMessageTextFont, {0, 0, 0});
    }
    CopyToWindow(canvas.Surface(), 0, 0, box_width, box_height, box_left, box_top);
  };
  draw();

  MessageAnswer answer = cancel_answer;
  bool answered = false;
  while (!answered) {
    if (SessionEndRequested()) break;
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, 100)) continue;
    switch (event.type) {
      case SDL_QUIT:
        close_requested_in_box_ = true;
        break;
      case SDL_WINDOWEVENT:
        // A close request waits until the box is answered, as with any modal box.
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
            answer = button_list[focus].answer;
            answered = true;
            break;
          case SDLK_ESCAPE:
            answered = true;
            break;
          case SDLK_LEFT:
          case SDLK_RIGHT:
          case SDLK_TAB:
            focus = (focus + 1) % button_list.size();
            draw();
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
        for (const Button& button : button_list) {
          if (Inside(button.area, x - box_left, y - box_top)) {
            answer = button.answer;
            answered = true;
          }
        }
        break;
      }
      default:
        break;
    }
  }

  CopyToWindow(under.Surface(), 0, 0, box_width, box_height, box_left, box_top);
  return answer;
}

}  // namespace wf
