// The range settings and stage select screens in the real game under Xvfb: the title click of
// a new game shows the range settings, a hovered column turns red, and "決定" leads to the
// stage select.
// gtest before Xlib: Xlib's macros (None, Bool) would break gtest's headers.
#include "tests/common/synthetic_words.h"
#include "tests/common/test_support.h"
// clang-format off
#include "tests/window/x_session.h"
// clang-format on

#include <chrono>
#include <cstdlib>
#include <thread>

namespace wf::test {
namespace {

using namespace std::chrono_literals;

TEST(RealWindowScreens, RangeSettingsHoverAndDecideLeadToTheStageSelect) {
  XvfbServer server;
  ASSERT_TRUE(server.Ready()) << "Xvfb did not start";
  Display* display = server.Connection();
  TempWorkDir run_dir;
  WriteBmp(run_dir.Path() / "dat" / "title.bmp", 600, 450,
           std::vector<std::uint8_t>(600 * 450 * 3, 90));
  WriteBytes(run_dir.Path() / HostPath(txt::kMergedFilePath), MergedFileText(SyntheticWords()));

  GameProcess game(WORDFELL_BINARY, run_dir.Path(), server.Name(),
                   {"SDL_AUDIODRIVER=dummy", "WORDFELL_SCALE=1"});
  const auto window = FindWindowOfProcess(display, game.Pid(), 15s);
  ASSERT_TRUE(window) << "the game window did not appear";
  const std::string id = std::to_string(*window);

  // The first click also gives the window the focus; it must act all the same.
  ASSERT_TRUE(Xdotool(server.Name(), "mousemove --window " + id + " 300 30 click 1"));
  // Level 4 lies outside the new game's range 1..3: its top row is paled from 220 to 238.
  ASSERT_TRUE(WaitForPixel(display, *window, 360, 50, 0xEEEEEE, 3s)) << "no range settings";
  EXPECT_TRUE(WaitForPixel(display, *window, 30, 50, 0xDCDCDC, 1s));

  ASSERT_TRUE(Xdotool(server.Name(), "mousemove --window " + id + " 520 200"));
  EXPECT_TRUE(WaitForPixel(display, *window, 470, 50, 0xF6B7B7, 2s))
      << "the hovered paled column is not tinted";
  EXPECT_TRUE(WaitForPixel(display, *window, 360, 50, 0xEEEEEE, 1s));

  ASSERT_TRUE(Xdotool(server.Name(), "mousemove --window " + id + " 500 395 click 1"));
  // Stage 1 of a new game: the black box of an uncleared stage and the "Config" button.
  EXPECT_TRUE(WaitForPixel(display, *window, 150, 100, 0x000000, 2s)) << "no stage select";
  EXPECT_TRUE(WaitForPixel(display, *window, 25, 390, 0xDCDCDC, 1s));
  EXPECT_TRUE(WaitForPixel(display, *window, 25, 100, 0xFFFFFF, 1s)) << "no arrow on stage 1";
}

}  // namespace
}  // namespace wf::test
