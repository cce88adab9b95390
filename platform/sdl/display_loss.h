// The end of the process when the X display is lost (the server went away, the connection was
// killed, a remote session dropped). Xlib would call exit(), which runs the destructors of
// objects other threads still use; instead the game's work for this case runs and the process
// ends at once with kDisplayLostStatus.
#pragma once

#include <functional>

namespace wf {

inline constexpr int kDisplayLostStatus = 2;

// Installs the handler for a lost X connection (a no-op without X) and sets the work it runs
// before the process ends; an empty function runs nothing.
void InstallDisplayLossHandler();
void SetDisplayLossWork(std::function<void()> work);

}  // namespace wf
