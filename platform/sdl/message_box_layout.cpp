#include "platform/sdl/message_box_layout.h"

#include <algorithm>

#include "platform/common/font_renderer.h"
#include "texts.h"

namespace wf {

const FontSpec kMessageTextFont{std::string(txt::kFontGothic), 14, false};
const FontSpec kMessageCaptionFont{std::string(txt::kFontGothic), 14, true};

namespace {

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
    if (!current.empty() && MeasureText(current + character, kMessageTextFont) > max_width) flush();
    current += character;
    at += character.size();
  }
  if (lines.size() < max_lines) flush();
  return lines;
}

}  // namespace

MessageBoxLayout LayOutMessageBox(std::string_view text, std::string_view caption,
                                  std::size_t button_count, int window_width, int window_height) {
  MessageBoxLayout layout;
  const int max_text_width = window_width - 2 * kMessagePadding - 40;
  layout.LineHeight = kMessageTextFont.Height + kMessageLineGap;
  const int max_box_height = window_height - 20;
  const auto max_lines = static_cast<std::size_t>(std::max(
      1, (max_box_height - kMessageCaptionHeight - 3 * kMessagePadding - kMessageButtonHeight) /
             layout.LineHeight));
  layout.Lines = LayoutLines(text, max_text_width, max_lines);
  int text_width = MeasureText(caption, kMessageCaptionFont);
  for (const std::string& line : layout.Lines)
    text_width = std::max(text_width, MeasureText(line, kMessageTextFont));

  const int count = static_cast<int>(button_count);
  const int buttons_width = count * (kMessageButtonWidth + kMessageButtonGap) - kMessageButtonGap;
  const int width =
      std::min(window_width - 20, std::max(text_width, buttons_width) + 2 * kMessagePadding);
  const int height = kMessageCaptionHeight + kMessagePadding +
                     static_cast<int>(layout.Lines.size()) * layout.LineHeight + kMessagePadding +
                     kMessageButtonHeight + kMessagePadding;
  const int left = (window_width - width) / 2;
  const int top = (window_height - height) / 2;
  layout.Box = {left, top, left + width, top + height};
  layout.TextTop = kMessageCaptionHeight + kMessagePadding;
  int button_x = (width - buttons_width) / 2;
  for (int i = 0; i < count; ++i) {
    layout.Buttons.push_back({button_x, height - kMessagePadding - kMessageButtonHeight,
                              button_x + kMessageButtonWidth, height - kMessagePadding});
    button_x += kMessageButtonWidth + kMessageButtonGap;
  }
  return layout;
}

}  // namespace wf
