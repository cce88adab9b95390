// The window's own keys, the same on every screen: Ctrl + plus and Ctrl + minus change the
// window scale, F11 and Alt + Enter turn full screen on and off. What they change is
// remembered in the settings file.
#pragma once

#include "platform/platform.h"

namespace wf {

// Acts on a window key; false for any other key.
bool HandleWindowKey(const KeyPress& key);

}  // namespace wf
