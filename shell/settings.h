// The player's settings: window scale, full screen and speech. They live in a small text file
// of "key=value" lines at HostSettingsPath(), apart from the save, and are never essential: a
// missing or broken file gives the defaults, and a file that cannot be written is simply not
// remembered.
#pragma once

#include <string>
#include <string_view>

namespace wf {

struct Settings {
  int Scale = 0;  // whole-number window scale; 0 = the largest that fits the desktop
  bool Fullscreen = false;
  bool Speech = true;
};

inline constexpr int kMaxSettingsScale = 16;

// Reads "scale", "fullscreen" and "speech" from "key=value" lines. Blank lines, lines starting
// with '#' or ';', "[section]" headers and unknown keys are skipped; a key whose value does not
// read keeps its default.
Settings ParseSettings(std::string_view text);
std::string FormatSettings(const Settings& settings);

// The settings in the file, or the defaults when it is missing, unreadable or too long.
Settings LoadSettings();
// Creates the file's folder when needed and replaces the file atomically. False when it could
// not be written; nothing is reported.
bool SaveSettings(const Settings& settings);

}  // namespace wf
