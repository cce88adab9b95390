// Program entry: the real window, then the game.
#include <iostream>

#include "platform/sdl/sdl_platform.h"
#include "shell/main_form.h"

int main() {
  wf::SdlPlatform platform;
  std::string failure;
  if (!platform.Open(failure)) {
    std::cerr << "wordfell: cannot open the game window: " << failure << '\n';
    return 1;
  }
  wf::SetHost(&platform);
  return wf::RunProgram();
}
