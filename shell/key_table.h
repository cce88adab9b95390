// Keyboard play: every key of every screen in one table. A key on a screen stands for a click
// at the centre of one of its controls and goes through the same click dispatch, so it plays
// the same sounds and makes the same checks; a few keys have an action of their own (speech,
// mute, the records). The window's own keys (scale, full screen) are apart, in window_keys.
#pragma once

#include "platform/platform.h"

namespace wf {

class Program;

class KeyTable {
 public:
  // Acts on the key; false when it means nothing where the program is.
  static bool Dispatch(Program& program, const KeyPress& key);
};

}  // namespace wf
