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
  std::uint32_t fault_at = 0;
  std::function<void()> fault;
  bool fault_in_paint = false;

  void ProcessMessages(WindowEvents& handler) override {
    if (fault && Milliseconds() >= fault_at) {
      if (fault_in_paint) {
        QueuePaint();
      } else {
        RunFault();
      }
    }
    HeadlessPlatform::ProcessMessages(handler);
  }
  void CopyToWindow(const ConstPixelSurface& source, int sx, int sy, int w, int h, int dx,
                    int dy) override {
    if (fault && fault_in_paint && Milliseconds() >= fault_at) RunFault();
    HeadlessPlatform::CopyToWindow(source, sx, sy, w, h, dx, dy);
  }

 private:
  void RunFault() {
    auto work = std::move(fault);
    fault = nullptr;
    work();
  }
};

class UnattendedEnd : public HeadlessTest {
 protected:
  UnattendedEnd() {
    SetHost(&host_);
    WriteBmp("dat/title.bmp", 2, 2, std::vector<std::uint8_t>(12, 200));
    WriteMergedFile(".", SyntheticWords());
  }
  ~UnattendedEnd() override { program_.reset(); }

  // One run of a new program, stepped as the native loop steps it.
  int Run(Program& run) {
    run.Start();
    while (run.Step()) host_.WaitForEvents(run.MillisecondsUntilDue());
    return run.ExitStatus();
  }

  // A first game: the title click starts a new game on the range settings; the window close
  // saves it through its two boxes.
  void PlayAndCloseAFirstGame() {
    host_.ClearTermination();
    const std::uint32_t start = host_.Milliseconds();
    host_.Queue({start + 1000, HeadlessPlatform::ScriptedEvent::Kind::kMouseDown,
                 MouseButton::kLeft, 300, 200});
    host_.Queue({start + 2000, HeadlessPlatform::ScriptedEvent::Kind::kClose});
    Program run;
    ASSERT_EQ(Run(run), 0);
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
  Program run;
  host_.fault = [&] { run.CurrentGame().Record.LevelTo = 5; };
  host_.Queue({start + 2000, HeadlessPlatform::ScriptedEvent::Kind::kSessionEnd});
  EXPECT_EQ(Run(run), 0);
  EXPECT_TRUE(host_.Messages().empty()) << ToUtf8(host_.Messages()[0].text);
  EXPECT_EQ(SavedGame().LevelTo, 5);
  EXPECT_EQ(ScreenOf(SavedGame()), Screen::kRangeSettings);
}

TEST_F(UnattendedEnd, TheSessionEndOnTheTitleWritesNothing) {
  host_.Queue({1000, HeadlessPlatform::ScriptedEvent::Kind::kSessionEnd});
  Program run;
  EXPECT_EQ(Run(run), 0);
  EXPECT_TRUE(host_.Messages().empty());
  EXPECT_FALSE(std::filesystem::exists("save.dat"));
}

// Nobody answers the damaged save's boxes when the session ends: the save stays as it was and
// the program ends as at any session end.
TEST_F(UnattendedEnd, TheSessionEndDuringTheDamagedSaveBoxesEndsWellAndKeepsTheFile) {
  const std::string damaged(kGameDataSizeVer3 + 10, 'x');
  WriteFile("save.dat", damaged);
  host_.Queue({1000, HeadlessPlatform::ScriptedEvent::Kind::kMouseDown, MouseButton::kLeft, 300,
               200});
  host_.Queue({1000, HeadlessPlatform::ScriptedEvent::Kind::kSessionEnd});
  Program run;
  EXPECT_EQ(Run(run), 0);
  ASSERT_EQ(host_.Messages().size(), 1u) << "the first box was open when the session ended";
  EXPECT_EQ(host_.Messages()[0].text, txt::kLoadGameFailed);
  EXPECT_EQ(ReadFile("save.dat"), damaged);
}

// A session end whose save cannot be written keeps the last save, says so on standard error
// and ends with a failure status.
TEST_F(UnattendedEnd, TheSessionEndThatCannotSaveSaysSoAndFails) {
  PlayAndCloseAFirstGame();
  const std::string last_save = ReadFile("save.dat");
  const std::uint32_t start = host_.Milliseconds();
  host_.Queue({start + 1000, HeadlessPlatform::ScriptedEvent::Kind::kMouseDown, MouseButton::kLeft,
               300, 200});
  // The save's name is taken by a folder once the game is loaded: no save can be written.
  host_.fault_at = start + 1500;
  host_.fault = [] {
    std::filesystem::rename("save.dat", "kept.dat");
    std::filesystem::create_directory("save.dat");
  };
  host_.Queue({start + 2000, HeadlessPlatform::ScriptedEvent::Kind::kSessionEnd});
  Program run;
  testing::internal::CaptureStderr();
  const int status = Run(run);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(status, 0);
  EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
  EXPECT_TRUE(host_.Messages().empty());
  EXPECT_EQ(ReadFile("kept.dat"), last_save);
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
    host_.fault_in_paint = true;
    Program run;
    host_.fault = [&] {
      run.CurrentGame().Record.LevelTo = c.level_to;
      run.CurrentGame().Record.Stage = c.stage;
      AssertionFailure("draw/range_screen", 31);
    };
    EXPECT_EQ(Run(run), Program::kBrokenInvariantStatus) << c.what;
    ASSERT_EQ(host_.Messages().size(), 1u) << c.what;
    EXPECT_NE(host_.Messages()[0].text.find(txt::kAssertionFailure), std::string::npos);
    EXPECT_NE(host_.Messages()[0].text.find("draw/range_screen (31)"), std::string::npos)
        << host_.Messages()[0].text;
    const GameData saved = SavedGame();
    EXPECT_EQ(saved.LevelTo, c.expected_level_to) << c.what;
    EXPECT_EQ(saved.Stage, 1) << c.what;
  }
}

}  // namespace
}  // namespace wf::test
