// Program entry: the standard options, where the files live, the real window at the remembered
// scale, then the game.
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/sdl/sdl_platform.h"
#include "support/command_line.h"
#include "shell/program.h"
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

constexpr wf::ProgramInfo kProgram{
    "wordfell", WF_VERSION, "[OPTION]",
    "A vocabulary game for Japanese speakers learning English words.\n",
    "Started in a folder that holds dat/title.bmp, the game reads its data from that\n"
    "folder's dat/ and keeps its save (save.dat) there. Started anywhere else, it reads\n"
    "the installed data (" WF_INSTALLED_DATA_DIR
    "/dat, or $WORDFELL_DATA_DIR/dat),\n"
    "preferring a file of the same name in $XDG_DATA_HOME/wordfell/dat, and keeps its\n"
    "save in $XDG_DATA_HOME/wordfell (by default ~/.local/share/wordfell).\n"
    "Keys: Ctrl+plus and Ctrl+minus scale the window, F11 or Alt+Enter toggle full screen;\n"
    "WORDFELL_SCALE=N starts the window at scale N without remembering it.\n"};

}  // namespace

int main(int argc, char** argv) {
  if (const auto status =
          wf::HandleStandardOptions(argc, argv, kProgram, false, std::cout, std::cerr)) {
    return *status;
  }
  wf::ChooseFileLayout();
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
