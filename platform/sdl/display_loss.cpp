#include "platform/sdl/display_loss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <utility>

namespace wf {
namespace {

// Set and run on the thread that talks to the display.
std::function<void()>& DisplayLossWork() {
  static std::function<void()> work;
  return work;
}

void WriteNote(const char* text) {
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
}

[[noreturn]] void RunWorkAndEnd() {
  if (std::function<void()> work = std::exchange(DisplayLossWork(), nullptr)) work();
  _exit(kDisplayLostStatus);
}

// Xlib calls this once the connection is broken; it must not return (Xlib would exit()).
extern "C" int EndOnLostDisplay(Display*) {
  WriteNote("wordfell: the display was lost; the game ends\n");
  RunWorkAndEnd();
}

// Xlib's own handler of a protocol error (the window destroyed by another client, say) prints
// it and calls exit(); the game ends the same way as when the display is lost. Only the error's
// code is described: asking Xlib for its text would need the connection.
extern "C" int EndOnProtocolError(Display*, XErrorEvent* error) {
  char note[160];
  std::snprintf(note, sizeof note,
                "wordfell: the display refused a request (X error %d, request %d); the game "
                "ends\n",
                error->error_code, error->request_code);
  WriteNote(note);
  RunWorkAndEnd();
}

}  // namespace

void InstallDisplayLossHandler() {
  XSetIOErrorHandler(EndOnLostDisplay);
  XSetErrorHandler(EndOnProtocolError);
}

void SetDisplayLossWork(std::function<void()> work) {
  DisplayLossWork() = std::move(work);
}

}  // namespace wf
