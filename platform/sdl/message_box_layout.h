// Where a message box and its parts go in the window: the caption bar, the text wrapped into
// lines, and a row of buttons, the box centred with 10 pixels of the window left around it.
// A text too long for the window is cut at the last line that fits above the buttons.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace wf {

inline constexpr int kMessageCaptionHeight = 22;
inline constexpr int kMessagePadding = 14;
inline constexpr int kMessageButtonWidth = 84;
inline constexpr int kMessageButtonHeight = 26;
inline constexpr int kMessageButtonGap = 12;
inline constexpr int kMessageLineGap = 4;
extern const FontSpec kMessageTextFont;
extern const FontSpec kMessageCaptionFont;

struct MessageBoxLayout {
  Rect Box;                        // in the window
  std::vector<std::string> Lines;  // the text's lines as shown
  int TextTop = 0;                 // the first line's top, in the box
  int LineHeight = 0;
  std::vector<Rect> Buttons;  // left to right, in the box
};

// The layout of a box with the text (CR LF or LF separated, code page 932), the caption and
// button_count buttons in a window of the given client size.
MessageBoxLayout LayOutMessageBox(std::string_view text, std::string_view caption,
                                  std::size_t button_count, int window_width, int window_height);

}  // namespace wf
