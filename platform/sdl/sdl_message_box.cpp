// Modal message boxes drawn inside the game window with the game's own text renderer, so that
// Japanese shows on any desktop. While a box is open, window events go to the box only; the
// picture under the box comes back when it closes.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common/font_renderer.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/session_signals.h"
#include "texts.h"

namespace wf {
namespace {

constexpr int kPadding = 14;
constexpr int kCaptionHeight = 22;
constexpr int kButtonWidth = 84;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 12;
constexpr int kLineGap = 4;

const FontSpec kTextFont{std::string(txt::kFontGothic), 14, false};
const FontSpec kCaptionFont{std::string(txt::kFontGothic), 14, true};

// Splits the text at CR LF (or a lone LF) and wraps lines wider than the box by characters;
// at most max_lines lines, the rest of the text is left out.
std::vector<std::string> LayoutLines(std::string_view text, int max_width, std::size_t max_lines) {
  std::vector<std::string> lines;
  std::string current;
  const auto flush = [&] {
    lines.push_back(current);
    current.clear();
  };
  for (std::size_t at = 0; at < text.size() && lines.size() < max_lines;) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
      flush();
      at += 2;
      continue;
    }
    if (text[at] == '\n') {
      flush();
      ++at;
      continue;
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    const bool double_byte =
        ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) && at + 1 < text.size();
    const std::string character(text.substr(at, double_byte ? 2 : 1));
    if (!current.empty() && MeasureText(current + character, kTextFont) > max_width) flush();
    current += character;
    at += character.size();
  }
  if (lines.size() < max_lines) flush();
  return lines;
}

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

  // Layout: caption bar, text lines, a row of buttons; centred in the client area. The box
  // keeps 10 pixels of the window around it; the lines that fit above the buttons are shown.
  const int max_text_width = kWidth - 2 * kPadding - 40;
  const int line_height = kTextFont.height + kLineGap;
  const int max_box_height = kHeight - 20;
  const auto max_lines = static_cast<std::size_t>(
      (max_box_height - kCaptionHeight - 3 * kPadding - kButtonHeight) / line_height);
  const std::vector<std::string> lines = LayoutLines(text, max_text_width, max_lines);
  int text_width = MeasureText(caption, kCaptionFont);
  for (const std::string& line : lines)
    text_width = std::max(text_width, MeasureText(line, kTextFont));
  std::vector<Button> button_list;
  if (buttons == MessageButtons::kOk) {
    button_list.push_back({{}, std::string(txt::kButtonOk), MessageAnswer::kOk});
  } else {
    button_list.push_back({{}, std::string(txt::kButtonYes), MessageAnswer::kYes});
    button_list.push_back({{}, std::string(txt::kButtonNo), MessageAnswer::kNo});
  }
  const int buttons_width =
      static_cast<int>(button_list.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  const int box_width = std::min(kWidth - 20, std::max(text_width, buttons_width) + 2 * kPadding);
  const int box_height = kCaptionHeight + kPadding + static_cast<int>(lines.size()) * line_height +
                         kPadding + kButtonHeight + kPadding;
  const int box_left = (kWidth - box_width) / 2;
  const int box_top = (kHeight - box_height) / 2;
  int button_x = (box_width - buttons_width) / 2;
  for (Button& button : button_list) {
    button.area = {button_x, box_height - kPadding - kButtonHeight, button_x + kButtonWidth,
                   box_height - kPadding};
    button_x += kButtonWidth + kButtonGap;
  }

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
    canvas.Fill({0, 0, box_width, kCaptionHeight}, {40, 60, 120});
    canvas.Frame({0, 0, box_width, box_height}, {30, 30, 30});
    canvas.Text(8, (kCaptionHeight - kCaptionFont.height) / 2, caption, kCaptionFont,
                {255, 255, 255});
    int y = kCaptionHeight + kPadding;
    for (const std::string& line : lines) {
      canvas.Text(kPadding, y, line, kTextFont, {0, 0, 0});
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
      const int label_width = MeasureText(button.label, kTextFont);
      canvas.Text(button.area.left + (kButtonWidth - label_width) / 2,
                  button.area.top + (kButtonHeight - kTextFont.height) / 2, button.label, kTextFont,
                  {0, 0, 0});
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
