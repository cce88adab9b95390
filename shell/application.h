// The application object: its title, the main form that receives window events, and the run
// loop that takes up work handed over from other threads (the timer unit's frame loop).
#pragma once

#include <functional>
#include <string_view>

#include "platform/platform.h"

namespace wf {

class Application {
 public:
  static void Initialize(std::string_view title);
  static std::string_view Title();
  static void SetMainForm(WindowEvents* form);
  // Delivers the pending window events to the main form (or drops them while there is none).
  static void ProcessMessages();
  // The run loop: processes messages and runs synchronised work until termination.
  static void Run();
  // Called from another thread: runs work on the GUI thread inside Run and waits for it to end.
  // Returns without running it once CancelSynchronize was called.
  static void Synchronize(const std::function<void()>& work);
  static void CancelSynchronize();
  // Clears the handed-over work and the cancel mark (between tests).
  static void Reset();
};

}  // namespace wf

namespace wf {

// Ends the program because of a fatal error: the exit status becomes non-zero and the program
// terminates once the current handler has returned, without saving.
void TerminateWithFailure();
int ExitStatus();
void ResetExitStatus();

}  // namespace wf
