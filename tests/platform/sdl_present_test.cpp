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
    if (!Platform_.Open(failure, {1, false})) GTEST_SKIP() << "no dummy video: " << failure;
  }
  SdlPlatform Platform_;
};

TEST_F(DummyWindow, OnlyACopyThatChangesTheWindowIsPresented) {
  std::vector<std::uint8_t> picture(600 * 450 * 3, 40);
  const ConstPixelSurface surface{picture.data(), 600, 450, 600 * 3};
  const int start = Platform_.PresentCount();
  Platform_.CopyToWindow(surface, 0, 0, 600, 450, 0, 0);
  EXPECT_EQ(Platform_.PresentCount(), start + 1);
  Platform_.CopyToWindow(surface, 0, 0, 600, 450, 0, 0);
  Platform_.CopyToWindow(surface, 10, 10, 50, 50, 10, 10);
  EXPECT_EQ(Platform_.PresentCount(), start + 1) << "an unchanged picture was presented again";
  picture[(200 * 600 + 300) * 3] = 41;
  Platform_.CopyToWindow(surface, 0, 0, 600, 450, 0, 0);
  EXPECT_EQ(Platform_.PresentCount(), start + 2);
  Platform_.FillWindow({0, 0, 600, 450}, Pixel{.Red = 255});
  Platform_.CopyToWindow(surface, 0, 0, 600, 450, 0, 0);
  EXPECT_EQ(Platform_.PresentCount(), start + 4) << "the picture after a flash was not shown";
}

class KeyRecorder : public WindowEvents {
 public:
  void OnPaint() override {}
  void OnMouseDown(MouseButton, int, int) override {}
  void OnMouseMove(int, int) override {}
  void OnKeyDown(const KeyPress& key) override { Keys.push_back(key); }
  void OnClose() override {}
  void OnMessageAnswer(MessageAnswer) override {}
  void OnSessionEnd() override {}
  std::vector<KeyPress> Keys;
};

TEST_F(DummyWindow, KeysBecomeTheGamesKeyCodes) {
  struct Case {
    SDL_Keycode Sym;
    Uint16 Mod;
    int Code;  // 0: the game never hears of it
    bool Ctrl;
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
    event.key.keysym.sym = c.Sym;
    event.key.keysym.mod = c.Mod;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    KeyRecorder recorder;
    Platform_.ProcessMessages(recorder);
    if (c.Code == 0) {
      EXPECT_TRUE(recorder.Keys.empty()) << SDL_GetKeyName(c.Sym);
      continue;
    }
    ASSERT_EQ(recorder.Keys.size(), 1u) << SDL_GetKeyName(c.Sym);
    EXPECT_EQ(recorder.Keys[0].Code, c.Code) << SDL_GetKeyName(c.Sym);
    EXPECT_EQ(recorder.Keys[0].Ctrl, c.Ctrl) << SDL_GetKeyName(c.Sym);
  }
}

}  // namespace
}  // namespace wf
