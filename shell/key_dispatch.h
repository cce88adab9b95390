// Keyboard play: each key of a screen stands for a click on one of its controls and goes
// through the same click dispatch, so it plays the same sounds and makes the same checks.
#pragma once

#include "platform/platform.h"

namespace wf {

// Acts on a key of the current screen; false when the key means nothing there.
bool DispatchKey(const KeyPress& key);

}  // namespace wf
