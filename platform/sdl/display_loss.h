// The end of the process when the X display is lost (the server went away, the connection was
// killed, a remote session dropped) or refuses a request (the window was destroyed by another
// client). Xlib would call exit(), which runs the destructors of
// objects other threads still use; instead the game's work for this case runs and the process
// ends at once with kDisplayLostStatus.
#pragma once

#include <functional>

namespace wf {

inline constexpr int kDisplayLostStatus = 2;

// Installs the handlers for a lost X connection and for an X protocol error (no-ops without
// X), and sets the work they run before the process ends; an empty function runs nothing.
void InstallDisplayLossHandler();
void SetDisplayLossWork(std::function<void()> work);

}  // namespace wf
