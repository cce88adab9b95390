// Program entry in the browser: the player's files from the browser's storage, then the game,
// one loop step per animation frame.
#include <memory>

#include "platform/web/web_platform.h"
#include "shell/program.h"

namespace {

wf::WebPlatform platform;
std::unique_ptr<wf::Program> program;

bool Step() {
  return program->Step();
}

void Start() {
  wf::ChooseFileLayout();
  program = std::make_unique<wf::Program>();
  program->Start();
  platform.RunEachFrame(Step);
}

}  // namespace

int main() {
  wf::SetHost(&platform);
  platform.OpenStorage(Start);
  return 0;
}
