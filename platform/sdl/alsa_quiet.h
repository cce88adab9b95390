// Keeps ALSA's own error printer quiet: without a sound card, ALSA reports every failed
// device probe on standard error ("ALSA lib ... cannot find card"), although the game simply
// plays silently then.
#pragma once

namespace wf {

// Replaces ALSA's error handler with one that prints nothing, in the ALSA library SDL will
// load. Does nothing when that library is not installed. Call before SDL opens audio.
void QuietAlsaErrors();

}  // namespace wf
