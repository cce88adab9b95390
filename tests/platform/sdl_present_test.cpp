// The real platform on SDL's dummy video driver: a copy that changes nothing on the window is
// not brought to the screen again (the stage select's frames while nothing moves).
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/sdl_platform.h"

namespace wf {
namespace {

class DummyWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string failure;
    if (!platform_.Open(failure, {1, false})) GTEST_SKIP() << "no dummy video: " << failure;
  }
  SdlPlatform platform_;
};

TEST_F(DummyWindow, OnlyACopyThatChangesTheWindowIsPresented) {
  std::vector<std::uint8_t> picture(600 * 450 * 3, 40);
  const ConstPixelSurface surface{picture.data(), 600, 450, 600 * 3};
  const int start = platform_.PresentCount();
  platform_.CopyToWindow(surface, 0, 0, 600, 450, 0, 0);
  EXPECT_EQ(platform_.PresentCount(), start + 1);
  platform_.CopyToWindow(surface, 0, 0, 600, 450, 0, 0);
  platform_.CopyToWindow(surface, 10, 10, 50, 50, 10, 10);
  EXPECT_EQ(platform_.PresentCount(), start + 1) << "an unchanged picture was presented again";
  picture[(200 * 600 + 300) * 3] = 41;
  platform_.CopyToWindow(surface, 0, 0, 600, 450, 0, 0);
  EXPECT_EQ(platform_.PresentCount(), start + 2);
  platform_.FillWindow({0, 0, 600, 450}, Pixel{.Red = 255});
  platform_.CopyToWindow(surface, 0, 0, 600, 450, 0, 0);
  EXPECT_EQ(platform_.PresentCount(), start + 4) << "the picture after a flash was not shown";
}

}  // namespace
}  // namespace wf
