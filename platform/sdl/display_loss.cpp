#include "platform/sdl/display_loss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>

namespace wf {
namespace {

std::atomic<void (*)()> display_loss_work{nullptr};

// Xlib calls this once the connection is broken; it must not return (Xlib would exit()).
extern "C" int EndOnLostDisplay(Display*) {
  static const char kNote[] = "wordfell: the display was lost; the game ends\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kNote, sizeof kNote - 1);
  if (void (*work)() = display_loss_work.exchange(nullptr); work != nullptr) work();
  _exit(kDisplayLostStatus);
}

}  // namespace

void InstallDisplayLossHandler() {
  XSetIOErrorHandler(EndOnLostDisplay);
}

void SetDisplayLossWork(void (*work)()) {
  display_loss_work = work;
}

}  // namespace wf
