// The real platform on SDL's dummy video driver: a copy that changes nothing on the window is
// not brought to the screen again (the stage select's frames while nothing moves), and SDL's
// keys become the game's key codes.
#include <SDL.h>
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

class KeyRecorder : public WindowEvents {
 public:
  void OnPaint() override {}
  void OnMouseDown(MouseButton, int, int) override {}
  void OnMouseMove(int, int) override {}
  void OnKeyDown(const KeyPress& key) override { keys.push_back(key); }
  void OnClose() override {}
  void OnMessageAnswer(MessageAnswer) override {}
  void OnSessionEnd() override {}
  std::vector<KeyPress> keys;
};

TEST_F(DummyWindow, KeysBecomeTheGamesKeyCodes) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    int code;  // 0: the game never hears of it
    bool ctrl;
  };
  const Case cases[] = {
      {SDLK_EQUALS, KMOD_LCTRL, '+', true},
      {SDLK_PLUS, KMOD_LCTRL | KMOD_LSHIFT, '+', true},
      {SDLK_KP_PLUS, KMOD_RCTRL, '+', true},
      {SDLK_SEMICOLON, KMOD_LCTRL, '+', true},  // Japanese layouts: Ctrl + ; as browsers take it
      {SDLK_SEMICOLON, KMOD_LCTRL | KMOD_LSHIFT, '+', true},
      {SDLK_MINUS, KMOD_LCTRL, '-', true},
      {SDLK_KP_4, KMOD_NONE, '4', false},
      {SDLK_RETURN, KMOD_NONE, kKeyEnter, false},
      {SDLK_COMMA, KMOD_NONE, 0, false},
  };
  for (const Case& c : cases) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = c.sym;
    event.key.keysym.mod = c.mod;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    KeyRecorder recorder;
    platform_.ProcessMessages(recorder);
    if (c.code == 0) {
      EXPECT_TRUE(recorder.keys.empty()) << SDL_GetKeyName(c.sym);
      continue;
    }
    ASSERT_EQ(recorder.keys.size(), 1u) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(recorder.keys[0].code, c.code) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(recorder.keys[0].ctrl, c.ctrl) << SDL_GetKeyName(c.sym);
  }
}

}  // namespace
}  // namespace wf
