#include "shell/window_keys.h"

#include "shell/settings.h"

namespace wf {

bool HandleWindowKey(const KeyPress& key) {
  const bool scale_key = key.Ctrl && (key.Code == '+' || key.Code == '-');
  const bool fullscreen_key = key.Code == kKeyF11 || (key.Alt && key.Code == kKeyEnter);
  if (!scale_key && !fullscreen_key) return false;
  Platform& host = Host();
  // Only what this key changed is written, so a scale still fitted to the desktop stays so.
  Settings settings = LoadSettings();
  if (scale_key) {
    const int before = host.WindowScale();
    const int after = host.SetWindowScale(before + (key.Code == '+' ? 1 : -1));
    if (after == before) return true;
    settings.Scale = after;
  } else {
    host.SetFullScreen(!host.FullScreen());
    settings.Fullscreen = host.FullScreen();
  }
  SaveSettings(settings);
  return true;
}

}  // namespace wf
