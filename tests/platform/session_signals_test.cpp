// The signals that end a session only leave a note for the GUI thread: neither the first nor
// any later one ends the process by itself, so a save in progress is never cut short.
#include "platform/sdl/session_signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace wf::test {
namespace {

TEST(SessionSignals, EverySessionSignalIsNotedAndNoneEndsTheProcess) {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      InstallSessionSignalHandlers();
      if (SessionEndRequested()) _exit(2);
      raise(signal_number);
      if (!SessionEndRequested()) _exit(3);
      // A second and a third signal, as an impatient session manager sends them.
      raise(signal_number);
      raise(SIGTERM);
      _exit(SessionEndRequested() ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal_number << " ended the process";
    EXPECT_EQ(WEXITSTATUS(status), 0) << signal_number;
  }
}

}  // namespace
}  // namespace wf::test
