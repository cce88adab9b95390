// Named timers and the frame loop that fires them. The loop runs on the GUI thread and pumps
// the window messages itself, so once started it is the program's main loop.
#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace wf {

using TimerCallback = void (*)();

struct TimerEntry {
  std::string Name;
  TimerCallback Callback = nullptr;
  std::int32_t Interval = 0;
  std::uint32_t LastTime = 0;
  bool Removed = false;
};

extern std::vector<TimerEntry> TimerTable;

class Timers {
 public:
  static void AddTimer(TimerCallback callback, std::int32_t interval, const std::string& name);
  static void SetTimerInterval(const std::string& name, std::int32_t interval);
  static void StartTimers();
  static void ClearTimers();
};

// Runs passes until the program is marked as terminating.
void TimerLoop();
// One pass of the loop: messages, a rest of at least 1 ms (until the next timer is due or a
// window event arrives), purge, fire the due timers.
void TimerLoopPass();
// How long the loop may rest before the first timer is due: at least 1 ms.
std::uint32_t MillisecondsUntilNextTimer(std::uint32_t now);
// Fires every due timer against the given clock value (steps 3 to 5 of a pass).
void FireDueTimers(std::uint32_t now);

// Unit start-up and end: the table is emptied and the thread that hands TimerLoop to the GUI
// thread is created, respectively joined.
void TimersStartup();
void TimersShutdown();

}  // namespace wf
