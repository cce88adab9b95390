// The program on the headless platform: the native loop from start to end, the title and its
// blink, the red flash, mouse handling, closing, a broken invariant, and a whole battle driven
// one step per frame from outside, as a browser drives it.
#include <algorithm>
#include <utility>

#include "draw/range_screen.h"
#include "draw/screen_common.h"
#include "game/game_data.h"
#include "support/assertion.h"
#include "support/save_file.h"
#include "tests/common/story_screen_test.h"
#include "tests/common/synthetic_words.h"
#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

using Event = HeadlessPlatform::ScriptedEvent;

// A title picture of the given size: grey noise with a pure red and a pure yellow patch.
std::vector<std::uint8_t> WriteTitle(int width, int height) {
  std::vector<std::uint8_t> bgr;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (x < 10 && y < 10) {
        bgr.insert(bgr.end(), {0, 0, 255});
      } else if (x >= 10 && x < 20 && y < 10) {
        bgr.insert(bgr.end(), {0, 255, 255});
      } else {
        const auto v = static_cast<std::uint8_t>((x * 7 + y * 13) % 250);
        bgr.insert(bgr.end(), {v, static_cast<std::uint8_t>(255 - v), 254});
      }
    }
  }
  WriteBmp("dat/title.bmp", width, height, bgr);
  return bgr;
}

bool Red(Pixel pixel) {
  return SamePixel(pixel, PixelRed);
}

class ProgramTest : public HeadlessTest {
 protected:
  std::vector<std::uint8_t> MainBitmapBytes() const {
    const ConstPixelSurface surface = std::as_const(Session_.MainBitmap).Surface();
    return {surface.Pixels, surface.Pixels + surface.Stride * surface.Height};
  }
  void StartAt(std::uint32_t ms) {
    Platform_.SetTime(ms);
    Program_->Start();
  }
  // Steps as the native loop does, resting until the next frame work is due, up to a step at
  // the given time.
  void RunUntil(std::uint32_t ms) {
    while (Program_->Step() && Platform_.Milliseconds() < ms) {
      Platform_.WaitForEvents(
          std::min(Program_->MillisecondsUntilDue(), ms - Platform_.Milliseconds()));
    }
  }
};

TEST_F(ProgramTest, RunsTheTitleUntilTheWindowClosesAndEndsCleanly) {
  WriteBmp("dat/title.bmp", 2, 2, std::vector<std::uint8_t>(12, 200));
  Platform_.Queue({1000, Event::Kind::kClose});
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_GE(Platform_.Milliseconds(), 1000u);
  EXPECT_EQ(Platform_.Caption(), txt::kAppTitle);
  EXPECT_TRUE(Platform_.Messages().empty());
  EXPECT_FALSE(std::filesystem::exists("save.dat"));
  ASSERT_FALSE(Platform_.Sounds().empty());
  EXPECT_TRUE(Platform_.Sounds().front().Path.empty()) << "sound is stopped at start-up";
  EXPECT_TRUE(Platform_.Sounds().back().Path.empty()) << "and at the end";
}

TEST_F(ProgramTest, AMissingOrBrokenTitlePictureEndsWithAMessageAndAFailureStatus) {
  for (const bool present : {false, true}) {
    Platform_.ClearRecordings();
    Platform_.ClearTermination();
    if (present) WriteFile("dat/title.bmp", "BM broken");
    EXPECT_EQ(RunProgram(), Program::kFailureStatus);
    ASSERT_EQ(Platform_.Messages().size(), 1u);
    const auto& box = Platform_.Messages()[0];
    EXPECT_EQ(box.Caption, txt::kPictureErrorCaption);
    EXPECT_NE(box.Text.find("dat/title.bmp"), std::string::npos) << ToUtf8(box.Text);
    EXPECT_NE(box.Text.find(txt::kPictureErrorEnd), std::string::npos);
  }
}

TEST_F(ProgramTest, StartShowsTheTitleAtItsOwnSize) {
  const std::vector<std::uint8_t> title = WriteTitle(320, 200);
  StartAt(5000);
  EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kTitle);
  ASSERT_EQ(Session_.MainBitmap.Width(), 320);
  ASSERT_EQ(Session_.MainBitmap.Height(), 200);
  EXPECT_EQ(MainBitmapBytes(), title);
  EXPECT_EQ(Session_.BackBitmap.Width(), 600);
  EXPECT_EQ(Session_.BackBitmap.Height(), 450);
  EXPECT_EQ(Platform_.CopyCount(), 1);
  EXPECT_EQ(Platform_.WindowPixel(0, 0).Red, 255);
  EXPECT_EQ(Platform_.WindowPixel(400, 300).Green, 255)
      << "the window outside the picture stays white";
  EXPECT_EQ(Session_.FlashCountdown, 0);
  EXPECT_FALSE(Program_->GameLoaded());
}

TEST_F(ProgramTest, TitleBlinkSwapsRedAndYellowAndTwoBlinksRestoreIt) {
  const std::vector<std::uint8_t> title = WriteTitle(600, 450);
  StartAt(5000);
  Platform_.AdvanceTime(250);
  Program_->Step();
  EXPECT_EQ(Platform_.CopyCount(), 1) << "a blink is due only after more than 250 ms";
  Platform_.AdvanceTime(1);
  Program_->Step();
  EXPECT_EQ(Session_.MainBitmap.Pixels[0][0].Green, 255) << "red became yellow";
  EXPECT_EQ(Session_.MainBitmap.Pixels[0][15].Green, 0) << "yellow became red";
  EXPECT_EQ(Platform_.WindowPixel(0, 0).Green, 255) << "each blink is presented";
  EXPECT_EQ(Platform_.CopyCount(), 2);
  Platform_.AdvanceTime(251);
  Program_->Step();
  EXPECT_EQ(MainBitmapBytes(), title);
}

TEST_F(ProgramTest, TheNativeLoopBlinksTheTitleFourTimesASecond) {
  WriteTitle(600, 450);
  StartAt(5000);
  RunUntil(5000 + 1004);
  EXPECT_EQ(Platform_.CopyCount(), 1 + 4) << "blinks at 251, 502, 753 and 1004 ms";
}

TEST_F(ProgramTest, FlashShowsRedAtOnceOnThreeMoreFramesThenTheUnchangedPicture) {
  WriteTitle(600, 450);
  StartAt(5000);
  const std::vector<std::uint8_t> before = MainBitmapBytes();
  Platform_.ClearRecordings();
  Session_.FlashCountdown = kFlashFrames;
  Program_->OnPaint();
  EXPECT_EQ(Platform_.FillCount(), 1);
  EXPECT_TRUE(Red(Platform_.WindowPixel(300, 200)));
  Platform_.AdvanceTime(20);
  Program_->Step();
  EXPECT_EQ(Platform_.FillCount(), 1) << "a flash frame is due only after more than 20 ms";
  for (int frame = 2; frame <= 4; ++frame) {
    Platform_.AdvanceTime(21);
    Program_->Step();
    EXPECT_EQ(Platform_.FillCount(), frame);
    EXPECT_EQ(Platform_.CopyCount(), 0);
    EXPECT_TRUE(Red(Platform_.WindowPixel(300, 200)));
  }
  Platform_.AdvanceTime(21);
  Program_->Step();  // the fifth frame brings the picture back, without a blink
  EXPECT_EQ(Platform_.FillCount(), 4);
  EXPECT_EQ(Platform_.CopyCount(), 1);
  EXPECT_EQ(Session_.FlashCountdown, 0);
  EXPECT_EQ(MainBitmapBytes(), before);
  EXPECT_EQ(Platform_.WindowPixel(0, 0).Green, 0) << "the picture, not a blinked one";
}

TEST_F(ProgramTest, DuringAFlashMovesOnlyRecordAndClicksStillAct) {
  WriteTitle(600, 450);
  StartAt(5000);
  Session_.FlashCountdown = kFlashFrames;
  Program_->OnMouseMove(123, 45);
  EXPECT_EQ(Session_.MouseX, 123);
  EXPECT_EQ(Session_.MouseY, 45);
  EXPECT_EQ(Session_.FlashCountdown, kFlashFrames);
  EXPECT_EQ(Platform_.CopyCount() + Platform_.FillCount(), 1) << "nothing was drawn";
  // The title's click starts the game, which finds no words here.
  Program_->OnMouseDown(MouseButton::kLeft, 7, 8);
  EXPECT_EQ(Platform_.Messages().size(), 1u) << "the title click acted during the flash";
}

TEST_F(ProgramTest, RightAndMiddleClicksChangeNothing) {
  WriteTitle(600, 450);
  StartAt(5000);
  Program_->OnMouseMove(10, 20);
  for (MouseButton button : {MouseButton::kRight, MouseButton::kMiddle}) {
    Program_->OnMouseDown(button, 300, 300);
    EXPECT_EQ(Session_.MouseX, 10);
    EXPECT_EQ(Session_.MouseY, 20);
    EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kTitle);
    EXPECT_TRUE(Platform_.Messages().empty());
  }
}

TEST_F(ProgramTest, ClosingOnTheTitleEndsAtOnceAndSavesNothing) {
  WriteTitle(600, 450);
  StartAt(5000);
  Program_->OnClose();
  EXPECT_TRUE(Platform_.Terminating());
  EXPECT_EQ(Program_->ExitStatus(), 0);
  EXPECT_FALSE(Program_->Step());
  EXPECT_TRUE(Platform_.Messages().empty());
  EXPECT_FALSE(std::filesystem::exists("save.dat"));
}

TEST_F(ProgramTest, PaintEventsRepaintTheScreen) {
  WriteTitle(600, 450);
  StartAt(5000);
  Platform_.QueuePaint();
  Program_->Step();
  EXPECT_EQ(Platform_.CopyCount(), 2);
}

TEST_F(ProgramTest, AnImpossibleScreenStateEndsWithABoxAndItsOwnStatus) {
  WriteTitle(600, 450);
  StartAt(5000);
  SetScreen(CurrentGame_, static_cast<Screen>(11));
  EXPECT_THROW(Program_->Click(), AssertionError);
  Program_->OnMouseDown(MouseButton::kLeft, 1, 1);
  ASSERT_EQ(Platform_.Messages().size(), 1u);
  const std::string& text = Platform_.Messages()[0].Text;
  EXPECT_NE(text.find(txt::kAssertionFailure), std::string::npos);
  EXPECT_NE(text.find("shell/screen_flow"), std::string::npos) << text;
  RunUntilIdle();
  EXPECT_TRUE(Platform_.Terminating());
  EXPECT_EQ(Program_->ExitStatus(), Program::kBrokenInvariantStatus);
  EXPECT_FALSE(std::filesystem::exists("save.dat")) << "no game was loaded";
}

// A browser calls one step per frame and never the native loop: a whole battle played that
// way, from the title to the stage clear, and a close whose save boxes (a failed save, then a
// retry) are answered between steps.
class SteppedProgram : public StoryScreenTest {
 protected:
  static constexpr std::uint32_t kFrame = 16;

  SteppedProgram() { WriteMergedFile(".", SyntheticWords()); }

  // One browser frame: a step, then the frame's time passes.
  bool Frame() {
    const bool running = Program_->Step();
    Platform_.AdvanceTime(kFrame);
    return running;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(Frame());
  }
  void ClickAt(int x, int y) {
    Platform_.QueueClick(x, y);
    ASSERT_TRUE(Frame());
  }
  void ClickIn(const Rect& rect) {
    ClickAt(rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2);
  }
  void ClickRow(int row) { ClickIn(Session_.RowRects[static_cast<std::size_t>(row)]); }
  Screen Shown() const { return ScreenOf(CurrentGame_); }
  const std::string& LastSound() const { return Platform_.Sounds().back().Path; }
};

TEST_F(SteppedProgram, AWholeBattleFromTheTitleToTheStageClearAndAClose) {
  Program_->Start();
  Frames(20);  // the title blinks on its own
  ClickAt(300, 200);
  ASSERT_TRUE(Program_->GameLoaded());
  ASSERT_EQ(Shown(), Screen::kRangeSettings) << "a new game starts on the range settings";

  // Level 1 alone: a stage of about 32 questions.
  ClickIn(LevelRects[1]);
  EXPECT_EQ(CurrentGame_.LevelFrom, 1);
  EXPECT_EQ(CurrentGame_.LevelTo, 1);
  ClickIn(DecideButtonRect);
  ASSERT_EQ(Shown(), Screen::kStageSelect);
  ClickIn(ThumbnailRect);
  ASSERT_EQ(Shown(), Screen::kStageIntro);
  ClickAt(300, 200);
  ASSERT_EQ(Shown(), Screen::kQuestion);
  const int questions = CurrentGame_.PoolCount;
  ASSERT_GT(questions, 2);
  EXPECT_EQ(CurrentGame_.HP, kStartHitPoints);

  // A wrong answer: the red flash at once, over the following frames, then the answer screen.
  ClickRow(CurrentGame_.CorrectChoice == 1 ? 2 : 1);
  ASSERT_EQ(Shown(), Screen::kAnswer);
  EXPECT_EQ(LastSound(), txt::kWaveMiss);
  EXPECT_EQ(CurrentGame_.HP, kStartHitPoints - 1);
  EXPECT_TRUE(Red(Platform_.WindowPixel(300, 440)));
  Frames(8);
  EXPECT_EQ(Session_.FlashCountdown, 0);
  EXPECT_FALSE(Red(Platform_.WindowPixel(300, 440)));
  ClickAt(300, 200);

  // The rest answered right, one frame for each click.
  int answered = 1;
  while (Shown() == Screen::kQuestion && answered < questions + 5) {
    ClickRow(CurrentGame_.CorrectChoice);
    ASSERT_EQ(Shown(), Screen::kAnswer);
    EXPECT_EQ(LastSound(), txt::kWaveHit);
    ClickAt(300, 200);
    ++answered;
  }
  EXPECT_EQ(answered, questions);
  ASSERT_EQ(Shown(), Screen::kNightfall) << "the missed word is still to be fought";
  EXPECT_EQ(CurrentGame_.MissedCount, 1);

  // The missed run: the one word again, answered right, clears the stage.
  ClickAt(300, 200);
  ASSERT_EQ(Shown(), Screen::kQuestion);
  ClickRow(CurrentGame_.CorrectChoice);
  ClickAt(300, 200);
  ASSERT_EQ(Shown(), Screen::kStageClear);
  EXPECT_EQ(LastSound(), txt::kWaveClear);
  EXPECT_EQ(CurrentGame_.Stages[0].Cleared, 1);

  // The close: its save fails once, and the retry box is answered Yes after the cause is gone.
  std::filesystem::create_directories("save.dat/in the way");
  Platform_.OnMessage([](const HeadlessPlatform::MessageRecord& box) {
    if (box.Text == txt::kSaveRetry) std::filesystem::remove_all("save.dat");
  });
  Platform_.QueueAnswer(MessageAnswer::kOk);
  Platform_.QueueAnswer(MessageAnswer::kYes);
  Platform_.QueueClose();
  int frames = 0;
  while (Frame() && frames < 20) ++frames;
  EXPECT_LT(frames, 20) << "the program did not end";
  std::vector<std::string> texts;
  for (const auto& box : Platform_.Messages()) texts.push_back(box.Text);
  EXPECT_EQ(texts,
            (std::vector<std::string>{std::string(txt::kSaving), std::string(txt::kSaveRetry),
                                      std::string(txt::kSaved)}));
  EXPECT_TRUE(Platform_.Terminating());
  EXPECT_EQ(Program_->ExitStatus(), 0);
  GameData saved{};
  ASSERT_EQ(SaveFile::LoadData(&saved, sizeof saved), txt::kSuccess);
  EXPECT_EQ(ScreenOf(saved), Screen::kStageClear);
  EXPECT_EQ(saved.Stages[0].Cleared, 1);
  EXPECT_EQ(saved.LevelTo, 1);
}

}  // namespace
}  // namespace wf::test
