// The signals that end a session (SIGTERM at logout or from `kill`, SIGINT, SIGHUP when the
// terminal goes away). The handlers only note that one arrived; the GUI thread takes the note
// in its event loop and saves there, so a second signal during that save changes nothing.
#pragma once

namespace wf {

// Installs the handlers (again harmless). Until then the signals keep their default action.
void InstallSessionSignalHandlers();
// A session signal has arrived since the start (the note is never cleared: the program ends).
bool SessionEndRequested();

}  // namespace wf
