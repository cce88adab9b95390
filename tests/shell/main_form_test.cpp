// The main form on the headless platform: creation, the title and its blink, the red flash,
// mouse handling and closing.
#include <utility>

#include "draw/screen_common.h"
#include "game/game_data.h"
#include "shell/application.h"
#include "shell/main_form.h"
#include "shell/timers.h"
#include "support/assertion.h"
#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

// A title picture of the given size: grey noise with a pure red and a pure yellow patch.
std::vector<std::uint8_t> WriteTitle(int width, int height) {
  // Rows are written top to bottom, three bytes each in blue, green, red order. Red fills the
  // top-left 10 by 10 and yellow the next 10 columns. Elsewhere red is 254, so no noise pixel
  // equals either patch: at x 1, y 12, v is 163 and the pixel is (163, 92, 254).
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
  // The form loads this file when it is created, and the bytes are returned to compare with the
  // bitmap.
  WriteBmp("dat/title.bmp", width, height, bgr);
  return bgr;
}

std::vector<std::uint8_t> MainBitmapBytes() {
  // Only the const Surface is used, so the bitmap is read without being changed; stride times
  // height bytes are copied.
  const ConstPixelSurface surface = std::as_const(*MainBitmap).Surface();
  return {surface.pixels, surface.pixels + surface.stride * surface.height};
}

class MainFormTest : public HeadlessTest {
 protected:
  std::unique_ptr<MainForm> CreateForm() {
    // The clock is set before the form exists, so the frame timer's first time is 5000.
    platform_.SetTime(5000);
    auto form = std::make_unique<MainForm>();
    Application::SetMainForm(form.get());
    return form;
  }
};

TEST_F(MainFormTest, CreationShowsTheTitleAtItsOwnSizeAndAddsTheFrameTimer) {
  const std::vector<std::uint8_t> title = WriteTitle(320, 200);
  auto form = CreateForm();
  EXPECT_EQ(CurrentGame.ScreenState, Screen::kTitle);
  ASSERT_EQ(MainBitmap->Width(), 320);
  ASSERT_EQ(MainBitmap->Height(), 200);
  EXPECT_EQ(MainBitmapBytes(), title);
  // The back bitmap stays 600 by 450 whatever the title's size.
  EXPECT_EQ(BackBitmap->Width(), 600);
  EXPECT_EQ(BackBitmap->Height(), 450);
  EXPECT_EQ(platform_.CopyCount(), 1);
  EXPECT_EQ(platform_.WindowPixel(0, 0).red, 255);
  EXPECT_EQ(platform_.WindowPixel(400, 300).green, 255)
      << "the window outside the picture stays white";
  // Creation adds exactly one timer, named MAIN, firing every 250 ms.
  ASSERT_EQ(TimerTable.size(), 1u);
  EXPECT_EQ(TimerTable[0].Name, "MAIN");
  EXPECT_EQ(TimerTable[0].Interval, 250);
  EXPECT_EQ(TimerTable[0].LastTime, 5000u);
  EXPECT_EQ(FlashCountdown, 0);
}

TEST_F(MainFormTest, TitleBlinkSwapsRedAndYellowAndTwoBlinksRestoreIt) {
  const std::vector<std::uint8_t> title = WriteTitle(600, 450);
  auto form = CreateForm();
  FrameTick();
  // Pixels is indexed row first, so [0][15] is row 0, column 15, inside the yellow patch.
  EXPECT_EQ(MainBitmap->Pixels[0][0].Green, 255) << "red became yellow";
  EXPECT_EQ(MainBitmap->Pixels[0][15].Green, 0) << "yellow became red";
  EXPECT_EQ(platform_.WindowPixel(0, 0).green, 255) << "each blink is presented";
  EXPECT_EQ(platform_.CopyCount(), 2);
  FrameTick();
  EXPECT_EQ(MainBitmapBytes(), title);
}

TEST_F(MainFormTest, TheFrameTimerBlinksTheTitleFourTimesASecond) {
  WriteTitle(600, 450);
  auto form = CreateForm();
  // The loop ends 1004 ms after creation, so four blinks fit; the first copy is the one made at
  // creation.
  platform_.TerminateAt(5000 + 1004);
  TimerLoop();
  EXPECT_EQ(platform_.CopyCount(), 1 + 4) << "blinks at 251, 502, 753 and 1004 ms";
}

TEST_F(MainFormTest, FlashShowsRedOnFivePresentationsThenTheUnchangedPicture) {
  WriteTitle(600, 450);
  auto form = CreateForm();
  const std::vector<std::uint8_t> before = MainBitmapBytes();
  platform_.ClearRecordings();
  StartFlash();
  // Each of the five repaints fills the window red and copies nothing.
  for (int step = 1; step <= 5; ++step) {
    RepaintScreen();
    EXPECT_EQ(platform_.FillCount(), step);
    EXPECT_EQ(platform_.CopyCount(), 0);
    const Rgb shown = platform_.WindowPixel(300, 200);
    EXPECT_TRUE(shown.red == 255 && shown.green == 0 && shown.blue == 0);
  }
  FrameTick();  // the sixth step brings the picture back, without a blink
  EXPECT_EQ(platform_.FillCount(), 5);
  EXPECT_EQ(platform_.CopyCount(), 1);
  EXPECT_EQ(FlashCountdown, 0);
  EXPECT_EQ(MainBitmapBytes(), before);
  EXPECT_EQ(platform_.WindowPixel(0, 0).green, 0) << "the picture, not a blinked one";
}

TEST_F(MainFormTest, DuringAFlashMovesOnlyRecordAndClicksStillAct) {
  WriteTitle(600, 450);
  auto form = CreateForm();
  StartFlash();
  form->OnMouseMove(123, 45);
  EXPECT_EQ(MouseX, 123);
  EXPECT_EQ(MouseY, 45);
  // The countdown stays at 6 after the move, covering five red presentations and the step that
  // restores the picture.
  EXPECT_EQ(FlashCountdown, 6);
  form->OnMouseDown(MouseButton::kLeft, 7, 8);
  // The title's click sets the frame timer to 20 ms, so its interval shows the click took effect.
  EXPECT_EQ(TimerTable[0].Interval, 20) << "the title click acted during the flash";
}

TEST_F(MainFormTest, RightAndMiddleClicksChangeNothing) {
  WriteTitle(600, 450);
  auto form = CreateForm();
  form->OnMouseMove(10, 20);
  // Neither button records its position or changes the timer or the screen.
  for (MouseButton button : {MouseButton::kRight, MouseButton::kMiddle}) {
    form->OnMouseDown(button, 300, 300);
    EXPECT_EQ(MouseX, 10);
    EXPECT_EQ(MouseY, 20);
    EXPECT_EQ(TimerTable[0].Interval, 250);
    EXPECT_EQ(CurrentGame.ScreenState, Screen::kTitle);
  }
}

TEST_F(MainFormTest, ClosingOnTheTitleSavesNothing) {
  WriteTitle(600, 450);
  auto form = CreateForm();
  form->OnClose();
  EXPECT_TRUE(platform_.Messages().empty());
  EXPECT_FALSE(std::filesystem::exists("save.dat"));
}

TEST_F(MainFormTest, PaintEventsRepaintTheScreen) {
  WriteTitle(600, 450);
  auto form = CreateForm();
  platform_.QueuePaint();
  Application::ProcessMessages();
  EXPECT_EQ(platform_.CopyCount(), 2);
}

TEST_F(MainFormTest, AnImpossibleScreenStateIsAnAssertionFailure) {
  WriteTitle(600, 450);
  auto form = CreateForm();
  // 11 lies beyond the screen states the form handles.
  CurrentGame.ScreenState = 11;
  EXPECT_THROW(DispatchClick(), AssertionError);
  // The failure shows one box naming the assertion and its unit, and ends the program.
  ASSERT_EQ(platform_.Messages().size(), 1u);
  EXPECT_NE(platform_.Messages()[0].text.find(txt::kAssertionFailure), std::string::npos);
  EXPECT_NE(platform_.Messages()[0].text.find("UnitForm"), std::string::npos);
  EXPECT_TRUE(platform_.Terminating());
  // The drawing, timer and close handlers refuse the state the same way.
  for (auto handler : {DrawScreen, FrameTick, FormClose}) {
    EXPECT_THROW(handler(), AssertionError);
  }
  EXPECT_THROW(TrackMouse(1, 1), AssertionError);
  CurrentGame.ScreenState = 0;
  EXPECT_NO_THROW(TrackMouse(1, 1)) << "the mouse check only refuses values above 10";
}

TEST(MouseInRect, IncludesTheLeftAndTopEdgesOnly) {
  // The rect covers x 10 to 29 and y 20 to 39, so the right edge 30 and the bottom 40 are outside.
  const Rect rect{10, 20, 30, 40};
  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {{10, 20, true}, {29, 39, true},  {30, 20, false}, {10, 40, false},
                        {9, 25, false}, {15, 19, false}, {29, 40, false}, {30, 39, false}};
  for (const Case& c : cases) {
    MouseX = c.x;
    MouseY = c.y;
    EXPECT_EQ(MouseInRect(rect), c.inside) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace wf::test
