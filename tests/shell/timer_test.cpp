// Named timers driven by the virtual clock.
#include "shell/application.h"
#include "shell/timers.h"
#include "tests/common/test_support.h"

namespace wf::test {
namespace {

int fired_a = 0;
int fired_b = 0;
void CountA() {
  ++fired_a;
}
void CountB() {
  ++fired_b;
}

class TimersTest : public HeadlessTest {
 protected:
  TimersTest() { fired_a = fired_b = 0; }
};

TEST_F(TimersTest, FireOnlyWhenStrictlyMoreThanThePeriodHasPassed) {
  platform_.SetTime(1000);
  Timers::AddTimer(CountA, 20, "MAIN");
  FireDueTimers(1020);
  EXPECT_EQ(fired_a, 0);
  FireDueTimers(1021);
  EXPECT_EQ(fired_a, 1);
  EXPECT_EQ(TimerTable[0].LastTime, 1021u);
  FireDueTimers(1041);
  EXPECT_EQ(fired_a, 1);
  FireDueTimers(1042);
  EXPECT_EQ(fired_a, 2);
}

TEST_F(TimersTest, NeverFireWithoutCallbackOrPositivePeriod) {
  Timers::AddTimer(nullptr, 10, "none");
  Timers::AddTimer(CountA, 0, "zero");
  Timers::AddTimer(CountB, -5, "negative");
  FireDueTimers(100000);
  EXPECT_EQ(fired_a + fired_b, 0);
}

TEST_F(TimersTest, ALateLoopFiresOnceNotOncePerMissedPeriod) {
  Timers::AddTimer(CountA, 20, "MAIN");
  FireDueTimers(1000);
  EXPECT_EQ(fired_a, 1);
  FireDueTimers(1021);
  EXPECT_EQ(fired_a, 2);
}

TEST_F(TimersTest, SetIntervalChangesTheFirstEntryOfThatNameOnly) {
  Timers::AddTimer(CountA, 100, "MAIN");
  Timers::AddTimer(CountB, 100, "MAIN");
  Timers::SetTimerInterval("MAIN", 5);
  Timers::SetTimerInterval("main", 1);  // names are case-sensitive
  Timers::SetTimerInterval("other", 1);
  EXPECT_EQ(TimerTable[0].Interval, 5);
  EXPECT_EQ(TimerTable[1].Interval, 100);
  EXPECT_EQ(TimerTable[0].LastTime, 0u);
  FireDueTimers(50);
  EXPECT_EQ(fired_a, 1);
  EXPECT_EQ(fired_b, 0);
}

TEST_F(TimersTest, KeepRunningAcrossTheClockWrap) {
  platform_.SetTime(0xFFFFFFF0u);
  Timers::AddTimer(CountA, 20, "MAIN");
  FireDueTimers(4);  // 20 ms after the add, across the wrap
  EXPECT_EQ(fired_a, 0);
  FireDueTimers(5);
  EXPECT_EQ(fired_a, 1);
}

// A callback that runs for a while and adds a timer: the new entry's time lies after the
// pass's clock value, so it is not due in that pass, nor until its period has passed.
HeadlessPlatform* slow_platform = nullptr;
void SlowlyAddB() {
  ++fired_a;
  slow_platform->SetTime(slow_platform->Milliseconds() + 5);
  Timers::AddTimer(CountB, 1, "b");
}

TEST_F(TimersTest, ATimerAddedByACallbackWaitsForItsPeriod) {
  slow_platform = &platform_;
  platform_.SetTime(1000);
  Timers::AddTimer(SlowlyAddB, 10, "a");
  platform_.SetTime(1011);
  FireDueTimers(1011);
  ASSERT_EQ(fired_a, 1);
  ASSERT_EQ(TimerTable.size(), 2u);
  EXPECT_EQ(TimerTable[1].LastTime, 1016u);
  EXPECT_EQ(fired_b, 0) << "added at 1016, not due at 1011";
  EXPECT_EQ(MillisecondsUntilNextTimer(1011), 7u) << "b is due at 1018";
  TimerTable[0].Interval = 0;
  FireDueTimers(1015);
  FireDueTimers(1017);
  EXPECT_EQ(fired_b, 0);
  FireDueTimers(1018);
  EXPECT_EQ(fired_b, 1);
}

TEST_F(TimersTest, RemovedEntriesArePurgedBeforeFiring) {
  Timers::AddTimer(CountA, 1, "a");
  Timers::AddTimer(CountB, 1, "b");
  TimerTable[0].Removed = true;
  FireDueTimers(10);
  ASSERT_EQ(TimerTable.size(), 1u);
  EXPECT_EQ(TimerTable[0].Name, "b");
  EXPECT_EQ(fired_a, 0);
  EXPECT_EQ(fired_b, 1);
}

TEST_F(TimersTest, TheLoopSleepsOneMillisecondPerPassAndPumpsMessages) {
  Timers::AddTimer(CountA, 20, "MAIN");
  platform_.QueuePaint();
  platform_.TerminateAt(63);
  TimerLoop();
  EXPECT_EQ(platform_.Milliseconds(), 63u);
  EXPECT_FALSE(platform_.HasPendingEvents());
  // A period of 20 fires every 21 ms: at 21, 42 and 63 (the pass that began at 62).
  EXPECT_EQ(fired_a, 3);
}

TEST_F(TimersTest, TheLoopRestsUntilTheNextTimerIsDue) {
  EXPECT_EQ(MillisecondsUntilNextTimer(0), 100u) << "no timer: the longest rest";
  Timers::AddTimer(CountA, 20, "MAIN");
  Timers::AddTimer(CountB, 0, "never");
  EXPECT_EQ(MillisecondsUntilNextTimer(5), 16u) << "due at 21";
  EXPECT_EQ(MillisecondsUntilNextTimer(20), 1u);
  EXPECT_EQ(MillisecondsUntilNextTimer(30), 1u) << "overdue: the loop's 1 ms";
}

class CountMoves : public WindowEvents {
 public:
  std::vector<std::uint32_t> moves;
  HeadlessPlatform* platform = nullptr;
  void OnPaint() override {}
  void OnMouseDown(MouseButton, int, int) override {}
  void OnMouseMove(int, int) override { moves.push_back(platform->Milliseconds()); }
  void OnClose() override {}
};

TEST_F(TimersTest, EventsAreHandledWhenTheyArriveWhileTheLoopRests) {
  CountMoves handler;
  handler.platform = &platform_;
  Application::SetMainForm(&handler);
  Timers::AddTimer(CountA, 250, "MAIN");
  platform_.Queue({37, HeadlessPlatform::ScriptedEvent::Kind::kMouseMove});
  platform_.Queue({300, HeadlessPlatform::ScriptedEvent::Kind::kMouseMove});
  platform_.TerminateAt(600);
  TimerLoop();
  EXPECT_EQ(handler.moves, (std::vector<std::uint32_t>{37, 300}));
  EXPECT_EQ(fired_a, 2) << "at 251 and 502, as with a pass every millisecond";
  Application::SetMainForm(nullptr);
}

}  // namespace
}  // namespace wf::test
