// The player's settings (window scale, full screen, speech), kept in a small file of
// key=value lines at HostSettingsPath(), never in the save.
#pragma once

namespace wf {

struct Settings {
  int scale = 0;  // 0: the largest whole-number scale that fits the screen
  bool fullscreen = false;
  bool speech = true;
};

// The file's settings; a missing or unreadable file gives the defaults, and a line that is
// not a known key with a valid value leaves that setting at its default.
Settings LoadSettings();
// Writes every setting, creating the file's folder; false when the file cannot be written.
bool SaveSettings(const Settings& settings);

}  // namespace wf
