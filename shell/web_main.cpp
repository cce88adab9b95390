// Program entry in the browser: the page's files, then the game, one loop step per animation
// frame.
#include <memory>
#include <string>

#include "platform/web/web_platform.h"
#include "shell/application.h"
#include "shell/main_form.h"
#include "shell/timers.h"
#include "texts.h"

namespace {

wf::WebPlatform platform;
std::unique_ptr<wf::MainForm> form;

bool Step() {
  wf::Application::ProcessMessages();
  if (!wf::Host().Terminating()) wf::FireDueTimers(wf::Host().Milliseconds());
  return !wf::Host().Terminating();
}

void Start() {
  wf::ChooseFileLayout();
  wf::ResetExitStatus();
  wf::Application::Reset();
  wf::Timers::ClearTimers();
  wf::Application::Initialize(wf::txt::kAppTitle);
  try {
    form = std::make_unique<wf::MainForm>();
  } catch (const wf::PictureError& error) {
    std::string text;
    if (!wf::ToCp932(error.what(), text)) text = std::string(wf::txt::kTitlePicturePath);
    text += "\r\n";
    text += wf::txt::kPictureErrorEnd;
    wf::Host().ShowMessage(text, wf::txt::kPictureErrorCaption, wf::MessageButtons::kOk);
    return;
  }
  wf::Application::SetMainForm(form.get());
  platform.RunEachFrame(Step);
}

}  // namespace

int main() {
  wf::SetHost(&platform);
  platform.OpenStorage(Start);
  return 0;
}
