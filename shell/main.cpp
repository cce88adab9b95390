// Program entry: the standard options, where the files live, the real window, then the game.
#include <iostream>

#include "platform/sdl/sdl_platform.h"
#include "shell/command_line.h"
#include "shell/main_form.h"

namespace {

constexpr wf::ProgramInfo kProgram{
    "wordfell", WF_VERSION, "[OPTION]",
    "A vocabulary game for Japanese speakers learning English words.\n",
    "Started in a folder that holds dat/title.bmp, the game reads its data from that\n"
    "folder's dat/ and keeps its save (save.dat) there. Started anywhere else, it reads\n"
    "the installed data (" WF_INSTALLED_DATA_DIR
    "/dat, or $WORDFELL_DATA_DIR/dat),\n"
    "preferring a file of the same name in $XDG_DATA_HOME/wordfell/dat, and keeps its\n"
    "save in $XDG_DATA_HOME/wordfell (by default ~/.local/share/wordfell).\n"};

}  // namespace

int main(int argc, char** argv) {
  if (const auto status =
          wf::HandleStandardOptions(argc, argv, kProgram, false, std::cout, std::cerr)) {
    return *status;
  }
  wf::ChooseFileLayout();
  wf::SdlPlatform platform;
  std::string failure;
  if (!platform.Open(failure)) {
    std::cerr << "wordfell: cannot open the game window: " << failure << '\n';
    return 1;
  }
  wf::SetHost(&platform);
  return wf::RunProgram();
}
