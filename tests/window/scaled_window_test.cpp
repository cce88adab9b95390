// The real game at twice its size under Xvfb with a window manager: the window shows the
// 600 × 450 frame scaled 2× pixel for pixel, clicks at scaled positions land on the right
// controls, and F11 turns full screen on (the picture centred at 2× on black) and off again.
// gtest before Xlib: Xlib's macros (None, Bool) would break gtest's headers.
#include "tests/common/synthetic_words.h"
#include "tests/common/test_support.h"
// clang-format off
#include "tests/window/x_session.h"
// clang-format on

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace wf::test {
namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// A title without pure red or yellow, so that its blink changes nothing.
std::vector<std::uint8_t> TitlePixels() {
  std::vector<std::uint8_t> bgr;
  for (int y = 0; y < 450; ++y) {
    for (int x = 0; x < 600; ++x) {
      bgr.insert(bgr.end(), {static_cast<std::uint8_t>((x * 3 + y) % 251),
                             static_cast<std::uint8_t>(y * 255 / 449),
                             static_cast<std::uint8_t>(x * 200 / 599 + (x + y) % 7)});
    }
  }
  return bgr;
}

std::vector<std::uint32_t> ScaledTwice(const std::vector<std::uint8_t>& bgr) {
  std::vector<std::uint32_t> rgb;
  for (int y = 0; y < 900; ++y) {
    for (int x = 0; x < 1200; ++x) {
      const std::uint8_t* p = &bgr[static_cast<std::size_t>((y / 2) * 600 + x / 2) * 3];
      rgb.push_back(static_cast<std::uint32_t>(p[2] << 16 | p[1] << 8 | p[0]));
    }
  }
  return rgb;
}

// The part (left, top, width, height) of a grabbed picture that is screen_width wide.
std::vector<std::uint32_t> Cut(const std::vector<std::uint32_t>& picture, int screen_width,
                               int left, int top, int width, int height) {
  std::vector<std::uint32_t> part;
  for (int y = top; y < top + height; ++y) {
    const auto row = picture.begin() + static_cast<std::ptrdiff_t>(y) * screen_width;
    part.insert(part.end(), row + left, row + left + width);
  }
  return part;
}

TEST(RealWindowScaled, TwiceTheSizePixelForPixelWithClicksMappedBackAndFullScreenAndBack) {
  XvfbServer server(kScreenWidth, kScreenHeight);
  ASSERT_TRUE(server.Ready()) << "Xvfb did not start";
  WindowManager manager(server);
  ASSERT_TRUE(manager.Ready()) << "the window manager did not start";
  Display* display = server.Connection();
  TempWorkDir run_dir;
  const std::vector<std::uint8_t> title = TitlePixels();
  WriteBmp(run_dir.Path() / "dat" / "title.bmp", 600, 450, title);
  WriteBytes(run_dir.Path() / HostPath(txt::kMergedFilePath), MergedFileText(SyntheticWords()));
  const std::filesystem::path config = run_dir.Path() / "config";
  GameProcess game(
      WORDFELL_BINARY, run_dir.Path(), server.Name(),
      {"SDL_AUDIODRIVER=dummy", "WORDFELL_SCALE=2", "XDG_CONFIG_HOME=" + config.string()});
  const auto window = FindWindowOfProcess(display, game.Pid(), 15s);
  ASSERT_TRUE(window) << "the game window did not appear";
  const std::string id = std::to_string(*window);
  const auto click = [&](int x, int y) {
    return Xdotool(server.Name(), "mousemove --window " + id + " " + std::to_string(x) + " " +
                                      std::to_string(y) + " click 1");
  };

  const WindowPlace place = PlaceOf(display, *window);
  EXPECT_EQ(place.Width, 1200);
  EXPECT_EQ(place.Height, 900);
  const std::vector<std::uint32_t> expected = ScaledTwice(title);
  EXPECT_TRUE(WaitFor([&] { return GrabWindow(display, *window, 1200, 900) == expected; }, 5s))
      << "the window is not the title scaled 2x";

  // The title, level 4's column and "決定", each clicked at twice its client position.
  ASSERT_TRUE(click(600, 60));
  ASSERT_TRUE(WaitForPixel(display, *window, 720, 100, 0xEEEEEE, 3s)) << "no range settings";
  ASSERT_TRUE(click(820, 400));
  ASSERT_TRUE(Xdotool(server.Name(), "mousemove --window " + id + " 1199 899"));
  EXPECT_TRUE(WaitForPixel(display, *window, 721, 101, 0xDCDCDC, 2s)) << "level 4 not added";
  ASSERT_TRUE(click(1000, 790));
  ASSERT_TRUE(WaitForPixel(display, *window, 301, 201, 0x000000, 3s)) << "no stage select";
  ASSERT_TRUE(Xdotool(server.Name(), "mousemove --window " + id + " 1199 899"));
  std::this_thread::sleep_for(300ms);
  const std::vector<std::uint32_t> windowed = GrabWindow(display, *window, 1200, 900);

  ASSERT_TRUE(Xdotool(server.Name(), "key F11"));
  ASSERT_TRUE(WaitFor(
      [&] {
        const WindowPlace full = PlaceOf(display, *window);
        return full.Left == 0 && full.Top == 0 && full.Width == kScreenWidth &&
               full.Height == kScreenHeight;
      },
      5s))
      << "F11 did not cover the screen";
  // Centred at 2× (3× would not fit 1080 lines) with black around.
  const int left = (kScreenWidth - 1200) / 2;
  const int top = (kScreenHeight - 900) / 2;
  EXPECT_TRUE(WaitFor(
      [&] {
        const auto full = GrabWindow(display, *window, kScreenWidth, kScreenHeight);
        return Cut(full, kScreenWidth, left, top, 1200, 900) == windowed &&
               Cut(full, kScreenWidth, 0, 0, kScreenWidth, top) ==
                   std::vector<std::uint32_t>(static_cast<std::size_t>(kScreenWidth) * top, 0) &&
               Cut(full, kScreenWidth, 0, top, left, 900) ==
                   std::vector<std::uint32_t>(static_cast<std::size_t>(left) * 900, 0);
      },
      5s))
      << "the full screen picture is not the window's, centred on black";
  // A click on the black does nothing; one on "Config" at its place in the picture opens it.
  ASSERT_TRUE(click(10, 1000));
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(WaitForPixel(display, *window, left + 301, top + 201, 0x000000, 1s));
  ASSERT_TRUE(click(left + 2 * 90, top + 2 * 410));
  EXPECT_TRUE(WaitForPixel(display, *window, left + 720, top + 100, 0xDCDCDC, 3s))
      << "the click in full screen missed Config";

  ASSERT_TRUE(Xdotool(server.Name(), "key F11"));
  EXPECT_TRUE(WaitFor(
      [&] {
        const WindowPlace back = PlaceOf(display, *window);
        return back.Width == 1200 && back.Height == 900;
      },
      5s))
      << "F11 did not bring the window back";
  EXPECT_TRUE(WaitForPixel(display, *window, 720, 100, 0xDCDCDC, 3s));
  // The file is written once the window has changed.
  std::string settings;
  EXPECT_TRUE(WaitFor(
      [&] {
        std::ifstream file(config / "wordfell" / "settings.ini");
        if (!file) file.open(run_dir.Path() / "settings.ini");
        std::stringstream text;
        text << file.rdbuf();
        settings = text.str();
        return settings.find("fullscreen=off") != std::string::npos;
      },
      5s))
      << settings;
}

}  // namespace
}  // namespace wf::test
