// Ends nobody can answer a box for: the end of the session (a logout's SIGTERM), a broken
// internal invariant, and an exit() forced on the program while its timer thread waits.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "game/game_data.h"
#include "game/game_data_check.h"
#include "shell/application.h"
#include "shell/main_form.h"
#include "shell/timers.h"
#include "support/assertion.h"
#include "tests/common/synthetic_words.h"
#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

// Runs the given work at a set time from inside the run loop, as a fault of the game would.
class FaultingPlatform : public HeadlessPlatform {
 public:
  std::uint32_t fault_at = 0;
  std::function<void()> fault;

  void ProcessMessages(WindowEvents& handler) override {
    if (fault && Milliseconds() >= fault_at) {
      auto work = std::move(fault);
      fault = nullptr;
      work();
    }
    HeadlessPlatform::ProcessMessages(handler);
  }
};

class UnattendedEnd : public HeadlessTest {
 protected:
  UnattendedEnd() {
    SetHost(&host_);
    WriteBmp("dat/title.bmp", 2, 2, std::vector<std::uint8_t>(12, 200));
    WriteMergedFile(".", SyntheticWords());
  }

  // A first game: the title click starts a new game on the range settings; the window close
  // saves it through its two boxes.
  void PlayAndCloseAFirstGame() {
    host_.ClearTermination();
    const std::uint32_t start = host_.Milliseconds();
    host_.Queue({start + 1000, HeadlessPlatform::ScriptedEvent::Kind::kMouseDown,
                 MouseButton::kLeft, 300, 200});
    host_.Queue({start + 2000, HeadlessPlatform::ScriptedEvent::Kind::kClose});
    ASSERT_EQ(RunProgram(), 0);
    ASSERT_TRUE(std::filesystem::exists("save.dat"));
    host_.ClearTermination();
    host_.ClearRecordings();
  }

  GameData SavedGame() {
    GameData saved{};
    EXPECT_EQ(LoadCheckedGameData("save.dat", saved), txt::kSuccess);
    return saved;
  }

  FaultingPlatform host_;
};

TEST_F(UnattendedEnd, TheSessionEndSavesAtOnceWithoutBoxesOffTheTitle) {
  PlayAndCloseAFirstGame();
  const std::uint32_t start = host_.Milliseconds();
  host_.Queue({start + 1000, HeadlessPlatform::ScriptedEvent::Kind::kMouseDown, MouseButton::kLeft,
               300, 200});
  // A change the closing save did not see: only the session end's save can hold it.
  host_.fault_at = start + 1500;
  host_.fault = [] { CurrentGame.LevelTo = 5; };
  host_.Queue({start + 2000, HeadlessPlatform::ScriptedEvent::Kind::kSessionEnd});
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(host_.Messages().empty()) << ToUtf8(host_.Messages()[0].text);
  EXPECT_EQ(SavedGame().LevelTo, 5);
  EXPECT_EQ(SavedGame().ScreenState, Screen::kRangeSettings);
}

TEST_F(UnattendedEnd, TheSessionEndOnTheTitleWritesNothing) {
  host_.Queue({1000, HeadlessPlatform::ScriptedEvent::Kind::kSessionEnd});
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(host_.Messages().empty());
  EXPECT_FALSE(std::filesystem::exists("save.dat"));
}

// A broken invariant keeps its box and ends the program, but what was played since the last
// save is kept, unless the record itself no longer passes the load check.
TEST_F(UnattendedEnd, ABrokenInvariantSavesASoundRecordAndKeepsTheOldSaveOtherwise) {
  struct Case {
    const char* what;
    std::uint8_t level_to;
    std::uint8_t stage;
    std::uint8_t expected_level_to;
  };
  const Case cases[] = {{"sound record", 4, 1, 4}, {"impossible stage", 4, 200, 3}};
  for (const Case& c : cases) {
    std::filesystem::remove("save.dat");
    PlayAndCloseAFirstGame();
    ASSERT_EQ(SavedGame().LevelTo, 3);
    const std::uint32_t start = host_.Milliseconds();
    host_.Queue({start + 1000, HeadlessPlatform::ScriptedEvent::Kind::kMouseDown,
                 MouseButton::kLeft, 300, 200});
    host_.fault_at = start + 1500;
    host_.fault = [&] {
      CurrentGame.LevelTo = c.level_to;
      CurrentGame.Stage = c.stage;
      AssertionFailure("UnitPaint", 31);
    };
    EXPECT_EQ(RunProgram(), 3) << c.what;
    ASSERT_EQ(host_.Messages().size(), 1u) << c.what;
    EXPECT_NE(host_.Messages()[0].text.find("UnitPaint (31)"), std::string::npos);
    const GameData saved = SavedGame();
    EXPECT_EQ(saved.LevelTo, c.expected_level_to) << c.what;
    EXPECT_EQ(saved.Stage, 1) << c.what;
  }
}

// A window that is answered by nobody: exit() called from inside the run loop (as Xlib does
// when the display is lost) must end the process, not wait for the timer thread for ever.
TEST(ForcedExit, EndsTheProcessWhileTheTimerThreadWaits) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    class ExitOnPaint : public WindowEvents {
     public:
      void OnPaint() override { std::exit(7); }
      void OnMouseDown(MouseButton, int, int) override {}
      void OnMouseMove(int, int) override {}
      void OnClose() override {}
    };
    static HeadlessPlatform platform;
    static ExitOnPaint form;
    SetHost(&platform);
    TimersStartup();
    Application::SetMainForm(&form);
    platform.Queue({50, HeadlessPlatform::ScriptedEvent::Kind::kPaint});
    Application::Run();
    _exit(1);
  }
  int status = 0;
  pid_t ended = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((ended = waitpid(child, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "the process hung in exit()";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
}  // namespace wf::test
