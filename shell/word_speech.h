// The English word of the question spoken aloud, and the player's switch for it (M), which is
// kept in the settings file.
#pragma once

#include "platform/platform.h"

namespace wf {

// Reads the switch from the settings file (on when the file has none).
void LoadSpeechSwitch();
bool SpeechSwitchOn();
// Sets the switch without touching the settings file (tests start from on).
void SetSpeechSwitch(bool on);

// Speaks the word the question asks, when the switch is on: called when a question appears
// and when the player asks to hear it again.
void SpeakAskedWord();

// S on the question or answer screen speaks the word again; M turns speech off (ending the
// word being spoken) or on and saves the switch. Returns true when the key was one of them.
bool SpeechKey(const KeyPress& key);

}  // namespace wf
