// The real game under Xvfb: the title picture appears pixel-exact in the centred 600 × 450
// client area, its pure red and pure yellow swap within a second, and a window-manager close
// on the title ends the game without writing a save.
// gtest before Xlib: Xlib's macros (None, Bool) would break gtest's headers.
#include "tests/common/test_support.h"
// clang-format off
#include "tests/window/x_session.h"
// clang-format on

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace wf::test {
namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 600;
constexpr int kHeight = 450;

// A title picture with a gradient, a pure red block and a pure yellow block.
std::vector<std::uint8_t> TitlePixels() {
  std::vector<std::uint8_t> bgr;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t r = static_cast<std::uint8_t>(x * 200 / kWidth + 20);
      std::uint8_t g = static_cast<std::uint8_t>(y * 200 / kHeight + 20);
      std::uint8_t b = 128;
      if (x >= 50 && x < 250 && y >= 60 && y < 160) r = 255, g = 0, b = 0;
      if (x >= 300 && x < 550 && y >= 250 && y < 400) r = 255, g = 255, b = 0;
      bgr.insert(bgr.end(), {b, g, r});
    }
  }
  return bgr;
}

std::vector<std::uint32_t> AsRgb(const std::vector<std::uint8_t>& bgr, bool swapped) {
  std::vector<std::uint32_t> rgb;
  for (std::size_t i = 0; i < bgr.size(); i += 3) {
    std::uint32_t value = (bgr[i + 2] << 16) | (bgr[i + 1] << 8) | bgr[i];
    if (swapped && value == 0xFF0000) {
      value = 0xFFFF00;
    } else if (swapped && value == 0xFFFF00) {
      value = 0xFF0000;
    }
    rgb.push_back(value);
  }
  return rgb;
}

TEST(RealWindow, ShowsTheBlinkingTitleCentredAndClosesWithoutSaving) {
  XvfbServer server;
  ASSERT_TRUE(server.Ready()) << "Xvfb did not start";
  Display* display = server.Connection();
  TempWorkDir run_dir;
  const std::vector<std::uint8_t> title = TitlePixels();
  WriteBmp(run_dir.Path() / "dat" / "title.bmp", kWidth, kHeight, title);

  GameProcess game(WORDFELL_BINARY, run_dir.Path(), server.Name(),
                   {"SDL_AUDIODRIVER=dummy", "WORDFELL_SCALE=1"});
  const auto window = FindWindowOfProcess(display, game.Pid(), 15s);
  ASSERT_TRUE(window) << "the game window did not appear";

  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(display, *window, &attributes));
  EXPECT_EQ(attributes.width, kWidth);
  EXPECT_EQ(attributes.height, kHeight);
  int left = 0;
  int top = 0;
  Window child = 0;
  XTranslateCoordinates(display, *window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
  EXPECT_EQ(left, (1024 - kWidth) / 2);
  EXPECT_EQ(top, (768 - kHeight) / 2);

  // Both phases of the blink must be seen exactly, the second within a second of the first.
  const std::vector<std::uint32_t> plain = AsRgb(title, false);
  const std::vector<std::uint32_t> swapped = AsRgb(title, true);
  std::optional<std::chrono::steady_clock::time_point> plain_seen, swapped_seen;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while ((!plain_seen || !swapped_seen) && std::chrono::steady_clock::now() < deadline) {
    const std::vector<std::uint32_t> shown = GrabWindow(display, *window, kWidth, kHeight);
    const auto now = std::chrono::steady_clock::now();
    if (!plain_seen && shown == plain) plain_seen = now;
    if (!swapped_seen && shown == swapped) swapped_seen = now;
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_TRUE(plain_seen) << "the title picture was never shown exactly";
  ASSERT_TRUE(swapped_seen) << "the title's red and yellow never swapped";
  const auto gap =
      *plain_seen > *swapped_seen ? *plain_seen - *swapped_seen : *swapped_seen - *plain_seen;
  EXPECT_LT(gap, 1s);

  SendDeleteWindow(display, *window);
  const std::optional<int> status = game.WaitForExit(15s);
  ASSERT_TRUE(status) << "the game did not end after the close request";
  EXPECT_EQ(*status, 0);
  EXPECT_FALSE(std::filesystem::exists(run_dir.Path() / "save.dat"));
}

TEST(RealWindow, ClosingAfterTheTitleClickSavesThroughItsTwoMessageBoxes) {
  XvfbServer server;
  ASSERT_TRUE(server.Ready()) << "Xvfb did not start";
  TempWorkDir run_dir;
  WriteBmp(run_dir.Path() / "dat" / "title.bmp", kWidth, kHeight, TitlePixels());
  const std::filesystem::path shipped = std::filesystem::path(WF_SOURCE_DIR) / "data" / "dat";
  for (const char* input : {"北海道大学英語語彙表", "PrepTutorEJDIC10", "追加データ.txt"}) {
    std::filesystem::copy(shipped / input, run_dir.Path() / "dat" / input,
                          std::filesystem::copy_options::recursive);
  }

  GameProcess game(WORDFELL_BINARY, run_dir.Path(), server.Name(),
                   {"SDL_AUDIODRIVER=dummy", "WORDFELL_SCALE=1"});
  const auto window = FindWindowOfProcess(server.Connection(), game.Pid(), 15s);
  ASSERT_TRUE(window) << "the game window did not appear";
  const std::string id = std::to_string(*window);
  ASSERT_TRUE(Xdotool(server.Name(), "mousemove --window " + id + " 300 200 click 1"));
  ASSERT_TRUE(
      WaitFor([&] { return std::filesystem::exists(run_dir.Path() / "dat" / "Marged.txt"); }, 15s))
      << "the title click did not build the merged word file";

  SendDeleteWindow(server.Connection(), *window);
  std::this_thread::sleep_for(700ms);
  EXPECT_FALSE(game.WaitForExit(0ms)) << "the game ended without asking";
  EXPECT_FALSE(std::filesystem::exists(run_dir.Path() / "save.dat"))
      << "saved before the first box";

  ASSERT_TRUE(Xdotool(server.Name(), "key Return"));  // "セーブします。"
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(run_dir.Path() / "save.dat"); }, 10s));
  EXPECT_EQ(std::filesystem::file_size(run_dir.Path() / "save.dat"), 110102u);
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(game.WaitForExit(0ms)) << "the second box was not shown";

  ASSERT_TRUE(Xdotool(server.Name(), "key Return"));  // "セーブしました。"
  const std::optional<int> status = game.WaitForExit(15s);
  ASSERT_TRUE(status) << "the game did not end after the last box";
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace wf::test
