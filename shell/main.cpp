// Program entry: the standard options, where the files live, the real window at the remembered
// scale, then the game.
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/sdl/sdl_platform.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "support/command_line.h"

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
    "Keys (each does what a click on its control does):\n"
    "  Enter, Space      go on from the title and the other \"click to continue\" screens\n"
    "  1-8, 0 or 9       on a question: pick that row; 0 or 9 is \"I don't know\"\n"
    "  S, M              say the word again; speech off and on\n"
    "  Left, Right       stage select: move between stages; Enter starts the stage\n"
    "  C, R              stage select: the level range (1-5 and Enter there); the records\n"
    "  Esc               records: back to the stage select\n"
    "  Enter, Space, Right  story: turn the page; Esc closes the story\n"
    "  Ctrl+plus, Ctrl+minus  scale the window (Ctrl+; on Japanese keyboards)\n"
    "  F11, Alt+Enter    full screen on and off\n"
    "\n"
    "Files: started in a folder that holds dat/title.bmp, the game reads its data from\n"
    "that folder's dat/ and keeps its save (save.dat) and settings (settings.ini) there.\n"
    "Started anywhere else, it reads the installed data (" WF_INSTALLED_DATA_DIR
    "/dat,\n"
    "or $WORDFELL_DATA_DIR/dat), preferring a file of the same name in\n"
    "$XDG_DATA_HOME/wordfell/dat; it keeps its save in $XDG_DATA_HOME/wordfell (by\n"
    "default ~/.local/share/wordfell/save.dat) and its settings in\n"
    "$XDG_CONFIG_HOME/wordfell/settings.ini (by default ~/.config/wordfell/settings.ini).\n"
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
  if (!platform.Open(failure, {ScaleFromEnvironment(settings.Scale), settings.Fullscreen})) {
    std::cerr << "wordfell: cannot open the game window: " << failure << '\n';
    return 1;
  }
  wf::SetHost(&platform);
  return wf::RunProgram();
}
