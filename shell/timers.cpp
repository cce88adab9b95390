#include "shell/timers.h"

#include <algorithm>

#include "platform/platform.h"
#include "shell/application.h"

namespace wf {

std::vector<TimerEntry> TimerTable;

namespace {
// Created and joined by the unit start-up and end, never destroyed by exit(): a joinable
// std::thread destroyed there would abort the process instead of letting it end.
std::thread* thread_invoker = nullptr;
// A wait never outlasts this, so a change nobody announced is noticed soon.
constexpr std::uint32_t kLongestWait = 100;

// Signed, so that it stays correct across the wrap of the 32-bit clock and is negative for an
// entry added by a callback after the pass read the clock (that entry is not due yet).
std::int32_t ElapsedSince(std::uint32_t last_time, std::uint32_t now) {
  return static_cast<std::int32_t>(now - last_time);
}

void PurgeTimers() {
  for (std::size_t index = TimerTable.size(); index-- > 0;) {
    if (TimerTable[index].Removed) TimerTable.erase(TimerTable.begin() + index);
  }
}
}  // namespace

void Timers::AddTimer(TimerCallback callback, std::int32_t interval, const std::string& name) {
  TimerTable.push_back({name, callback, interval, Host().Milliseconds(), false});
}

void Timers::SetTimerInterval(const std::string& name, std::int32_t interval) {
  auto found = std::find_if(TimerTable.begin(), TimerTable.end(),
                            [&](const TimerEntry& entry) { return entry.Name == name; });
  if (found != TimerTable.end()) found->Interval = interval;
}

// The invoker thread runs from the unit start-up; there is nothing to resume.
void Timers::StartTimers() {}

void Timers::ClearTimers() {
  TimerTable.clear();
}

void FireDueTimers(std::uint32_t now) {
  PurgeTimers();
  // Indexes, not iterators: a callback may add timers or change intervals.
  for (std::size_t index = 0; index < TimerTable.size(); ++index) {
    TimerEntry& entry = TimerTable[index];
    if (entry.Callback == nullptr || entry.Interval <= 0) continue;
    const std::int32_t elapsed = ElapsedSince(entry.LastTime, now);
    if (elapsed <= entry.Interval) continue;
    entry.Callback();
    TimerTable[index].LastTime = now;
  }
}

std::uint32_t MillisecondsUntilNextTimer(std::uint32_t now) {
  std::uint32_t wait = kLongestWait;
  for (const TimerEntry& entry : TimerTable) {
    if (entry.Removed || entry.Callback == nullptr || entry.Interval <= 0) continue;
    const std::int64_t elapsed = ElapsedSince(entry.LastTime, now);
    if (elapsed > entry.Interval) return 1;
    wait = static_cast<std::uint32_t>(std::min<std::int64_t>(wait, entry.Interval + 1 - elapsed));
  }
  return std::max<std::uint32_t>(wait, 1);
}

void TimerLoopPass() {
  Application::ProcessMessages();
  // At least the loop's 1 ms; while no timer is due, the thread rests until the first one is
  // or a window event arrives, so an idle game costs next to nothing.
  Host().WaitForEvents(MillisecondsUntilNextTimer(Host().Milliseconds()));
  FireDueTimers(Host().Milliseconds());
}

void TimerLoop() {
  while (!Host().Terminating()) TimerLoopPass();
}

void TimersStartup() {
  Timers::ClearTimers();
  thread_invoker = new std::thread([] { Application::Synchronize(TimerLoop); });
}

void TimersShutdown() {
  Application::CancelSynchronize();
  if (thread_invoker != nullptr) {
    thread_invoker->join();
    delete thread_invoker;
    thread_invoker = nullptr;
  }
  TimerTable.clear();
}

}  // namespace wf
