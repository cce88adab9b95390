#include "platform/sdl/session_signals.h"

#include <csignal>
#include <initializer_list>

namespace wf {
namespace {

volatile std::sig_atomic_t session_end_requested = 0;

extern "C" void NoteSessionEnd(int) {
  session_end_requested = 1;
}

}  // namespace

void InstallSessionSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = NoteSessionEnd;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // a write of the save in progress carries on
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    sigaction(signal_number, &action, nullptr);
  }
}

bool SessionEndRequested() {
  return session_end_requested != 0;
}

}  // namespace wf
