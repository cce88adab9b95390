#include "shell/window_keys.h"

#include "shell/settings.h"

namespace wf {

bool HandleWindowKey(const KeyPress& key) {
  const bool scale_key = key.ctrl && (key.code == '+' || key.code == '-');
  const bool fullscreen_key = key.code == kKeyF11 || (key.alt && key.code == kKeyEnter);
  if (!scale_key && !fullscreen_key) return false;
  Platform& host = Host();
  // Only what this key changed is written, so a scale still fitted to the desktop stays so.
  Settings settings = LoadSettings();
  if (scale_key) {
    const int before = host.WindowScale();
    const int after = host.SetWindowScale(before + (key.code == '+' ? 1 : -1));
    if (after == before) return true;
    settings.scale = after;
  } else {
    host.SetFullScreen(!host.FullScreen());
    settings.fullscreen = host.FullScreen();
  }
  SaveSettings(settings);
  return true;
}

}  // namespace wf
