#include "platform/sdl/display_loss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <utility>

namespace wf {
namespace {

// Set and run on the thread that talks to the display.
std::function<void()>& DisplayLossWork() {
  static std::function<void()> work;
  return work;
}

// Xlib calls this once the connection is broken; it must not return (Xlib would exit()).
extern "C" int EndOnLostDisplay(Display*) {
  static const char kNote[] = "wordfell: the display was lost; the game ends\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kNote, sizeof kNote - 1);
  if (std::function<void()> work = std::exchange(DisplayLossWork(), nullptr)) work();
  _exit(kDisplayLostStatus);
}

}  // namespace

void InstallDisplayLossHandler() {
  XSetIOErrorHandler(EndOnLostDisplay);
}

void SetDisplayLossWork(std::function<void()> work) {
  DisplayLossWork() = std::move(work);
}

}  // namespace wf
