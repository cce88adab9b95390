// Program entry: the real window at the remembered scale, then the game.
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/sdl/sdl_platform.h"
#include "shell/main_form.h"
#include "shell/settings.h"

namespace {

// WORDFELL_SCALE=N starts the window at scale N whatever the settings say (for tests and
// screenshots); it is not remembered.
int ScaleFromEnvironment(int fallback) {
  const char* value = std::getenv("WORDFELL_SCALE");
  if (value == nullptr) return fallback;
  int scale = 0;
  const char* end = value + std::strlen(value);
  const auto [stop, error] = std::from_chars(value, end, scale);
  if (error != std::errc() || stop != end || scale < 1 || scale > wf::kMaxSettingsScale) {
    return fallback;
  }
  return scale;
}

}  // namespace

int main() {
  const wf::Settings settings = wf::LoadSettings();
  wf::SdlPlatform platform;
  std::string failure;
  if (!platform.Open(failure, {ScaleFromEnvironment(settings.scale), settings.fullscreen})) {
    std::cerr << "wordfell: cannot open the game window: " << failure << '\n';
    return 1;
  }
  wf::SetHost(&platform);
  return wf::RunProgram();
}
