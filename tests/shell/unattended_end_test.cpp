// Ends nobody can answer a box for: the end of the session (a logout's SIGTERM) and a broken
// internal invariant.
#include "game/game_data.h"
#include "game/game_data_check.h"
#include "support/assertion.h"
#include "tests/common/synthetic_words.h"
#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

// Runs the given work at a set time from inside the loop, as a fault of the game would: a
// change is made before the events are delivered, a throwing fault while the window is
// painted.
class FaultingPlatform : public HeadlessPlatform {
 public:
  std::uint32_t FaultAt = 0;
  std::function<void()> Fault;
  bool FaultInPaint = false;

  void ProcessMessages(WindowEvents& handler) override {
    if (Fault && Milliseconds() >= FaultAt) {
      if (FaultInPaint) {
        QueuePaint();
      } else {
        RunFault();
      }
    }
    HeadlessPlatform::ProcessMessages(handler);
  }
  void CopyToWindow(const ConstPixelSurface& source, int sx, int sy, int w, int h, int dx,
                    int dy) override {
    if (Fault && FaultInPaint && Milliseconds() >= FaultAt) RunFault();
    HeadlessPlatform::CopyToWindow(source, sx, sy, w, h, dx, dy);
  }

 private:
  void RunFault() {
    auto work = std::move(Fault);
    Fault = nullptr;
    work();
  }
};

class UnattendedEnd : public HeadlessTest {
 protected:
  UnattendedEnd() {
    SetHost(&Host_);
    WriteBmp("dat/title.bmp", 2, 2, std::vector<std::uint8_t>(12, 200));
    WriteMergedFile(".", SyntheticWords());
  }
  ~UnattendedEnd() override { Program_.reset(); }

  // One run of a new program, stepped as the native loop steps it.
  int Run(Program& run) {
    run.Start();
    while (run.Step()) Host_.WaitForEvents(run.MillisecondsUntilDue());
    return run.ExitStatus();
  }

  // A first game: the title click starts a new game on the range settings; the window close
  // saves it through its two boxes.
  void PlayAndCloseAFirstGame() {
    Host_.ClearTermination();
    const std::uint32_t start = Host_.Milliseconds();
    Host_.Queue({start + 1000, HeadlessPlatform::ScriptedEvent::Kind::kMouseDown,
                 MouseButton::kLeft, 300, 200});
    Host_.Queue({start + 2000, HeadlessPlatform::ScriptedEvent::Kind::kClose});
    Program run;
    ASSERT_EQ(Run(run), 0);
    ASSERT_TRUE(std::filesystem::exists("save.dat"));
    Host_.ClearTermination();
    Host_.ClearRecordings();
  }

  GameData SavedGame() {
    GameData saved{};
    EXPECT_EQ(LoadCheckedGameData("save.dat", saved), txt::kSuccess);
    return saved;
  }

  FaultingPlatform Host_;
};

TEST_F(UnattendedEnd, TheSessionEndSavesAtOnceWithoutBoxesOffTheTitle) {
  PlayAndCloseAFirstGame();
  const std::uint32_t start = Host_.Milliseconds();
  Host_.Queue({start + 1000, HeadlessPlatform::ScriptedEvent::Kind::kMouseDown, MouseButton::kLeft,
               300, 200});
  // A change the closing save did not see: only the session end's save can hold it.
  Host_.FaultAt = start + 1500;
  Program run;
  Host_.Fault = [&] { run.CurrentGame().Record.LevelTo = 5; };
  Host_.Queue({start + 2000, HeadlessPlatform::ScriptedEvent::Kind::kSessionEnd});
  EXPECT_EQ(Run(run), 0);
  EXPECT_TRUE(Host_.Messages().empty()) << ToUtf8(Host_.Messages()[0].Text);
  EXPECT_EQ(SavedGame().LevelTo, 5);
  EXPECT_EQ(ScreenOf(SavedGame()), Screen::kRangeSettings);
}

TEST_F(UnattendedEnd, TheSessionEndOnTheTitleWritesNothing) {
  Host_.Queue({1000, HeadlessPlatform::ScriptedEvent::Kind::kSessionEnd});
  Program run;
  EXPECT_EQ(Run(run), 0);
  EXPECT_TRUE(Host_.Messages().empty());
  EXPECT_FALSE(std::filesystem::exists("save.dat"));
}

// Nobody answers the damaged save's boxes when the session ends: the save stays as it was and
// the program ends as at any session end.
TEST_F(UnattendedEnd, TheSessionEndDuringTheDamagedSaveBoxesEndsWellAndKeepsTheFile) {
  const std::string damaged(kGameDataSizeVer3 + 10, 'x');
  WriteFile("save.dat", damaged);
  Host_.Queue(
      {1000, HeadlessPlatform::ScriptedEvent::Kind::kMouseDown, MouseButton::kLeft, 300, 200});
  Host_.Queue({1000, HeadlessPlatform::ScriptedEvent::Kind::kSessionEnd});
  Program run;
  EXPECT_EQ(Run(run), 0);
  ASSERT_EQ(Host_.Messages().size(), 1u) << "the first box was open when the session ended";
  EXPECT_EQ(Host_.Messages()[0].Text, txt::kLoadGameFailed);
  EXPECT_EQ(ReadFile("save.dat"), damaged);
}

// A session end whose save cannot be written keeps the last save, says so on standard error
// and ends with a failure status.
TEST_F(UnattendedEnd, TheSessionEndThatCannotSaveSaysSoAndFails) {
  PlayAndCloseAFirstGame();
  const std::string last_save = ReadFile("save.dat");
  const std::uint32_t start = Host_.Milliseconds();
  Host_.Queue({start + 1000, HeadlessPlatform::ScriptedEvent::Kind::kMouseDown, MouseButton::kLeft,
               300, 200});
  // The save's name is taken by a folder once the game is loaded: no save can be written.
  Host_.FaultAt = start + 1500;
  Host_.Fault = [] {
    std::filesystem::rename("save.dat", "kept.dat");
    std::filesystem::create_directory("save.dat");
  };
  Host_.Queue({start + 2000, HeadlessPlatform::ScriptedEvent::Kind::kSessionEnd});
  Program run;
  testing::internal::CaptureStderr();
  const int status = Run(run);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(status, 0);
  EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
  EXPECT_TRUE(Host_.Messages().empty());
  EXPECT_EQ(ReadFile("kept.dat"), last_save);
}

// A broken invariant keeps its box and ends the program, but what was played since the last
// save is kept, unless the record itself no longer passes the load check.
TEST_F(UnattendedEnd, ABrokenInvariantSavesASoundRecordAndKeepsTheOldSaveOtherwise) {
  struct Case {
    const char* What;
    std::uint8_t LevelTo;
    std::uint8_t Stage;
    std::uint8_t ExpectedLevelTo;
  };
  const Case cases[] = {{"sound record", 4, 1, 4}, {"impossible stage", 4, 200, 3}};
  for (const Case& c : cases) {
    std::filesystem::remove("save.dat");
    PlayAndCloseAFirstGame();
    ASSERT_EQ(SavedGame().LevelTo, 3);
    const std::uint32_t start = Host_.Milliseconds();
    Host_.Queue({start + 1000, HeadlessPlatform::ScriptedEvent::Kind::kMouseDown,
                 MouseButton::kLeft, 300, 200});
    Host_.FaultAt = start + 1500;
    Host_.FaultInPaint = true;
    Program run;
    Host_.Fault = [&] {
      run.CurrentGame().Record.LevelTo = c.LevelTo;
      run.CurrentGame().Record.Stage = c.Stage;
      AssertionFailure("draw/range_screen", 31);
    };
    EXPECT_EQ(Run(run), Program::kBrokenInvariantStatus) << c.What;
    ASSERT_EQ(Host_.Messages().size(), 1u) << c.What;
    EXPECT_NE(Host_.Messages()[0].Text.find(txt::kAssertionFailure), std::string::npos);
    EXPECT_NE(Host_.Messages()[0].Text.find("draw/range_screen (31)"), std::string::npos)
        << Host_.Messages()[0].Text;
    const GameData saved = SavedGame();
    EXPECT_EQ(saved.LevelTo, c.ExpectedLevelTo) << c.What;
    EXPECT_EQ(saved.Stage, 1) << c.What;
  }
}

}  // namespace
}  // namespace wf::test
