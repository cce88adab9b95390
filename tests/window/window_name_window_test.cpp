// The window's titles on a real X server: _NET_WM_NAME holds the title in UTF-8, and the
// old-style WM_NAME, which is Latin-1 text, holds it where Latin-1 can and the game's name where
// it cannot (a Japanese story title), never the title's bytes misread.
// gtest before Xlib: Xlib's macros (None, Bool) would break gtest's headers.
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/x11_window_name.h"
#include "tests/common/test_support.h"
// clang-format off
#include "tests/window/x_session.h"
#include <X11/Xatom.h>
// clang-format on

#include <cstdlib>

namespace wf::test {
namespace {

using namespace std::chrono_literals;

// A text property of the window as its raw bytes, with its type's name.
std::pair<std::string, std::string> Property(Display* display, Window window, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  XSync(display, False);
  const Atom property = XInternAtom(display, name, False);
  if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type, &format,
                         &count, &after, &data) != Success ||
      data == nullptr) {
    return {};
  }
  std::string bytes(reinterpret_cast<const char*>(data), count);
  XFree(data);
  char* type_name = type != 0 ? XGetAtomName(display, type) : nullptr;
  std::string type_text = type_name != nullptr ? type_name : "";
  if (type_name != nullptr) XFree(type_name);
  return {type_text, bytes};
}

TEST(RealWindowName, TheOldTitlePropertyHoldsLatin1OrTheGamesName) {
  EXPECT_EQ(Latin1WindowName(Sj("3×3 ±0"), "Wordfell"),
            (std::string{'3', '\xD7', '3', ' ', '\xB1', '0'}));
  EXPECT_EQ(Latin1WindowName(Sj("第一章 旅立ち"), "Wordfell"), "Wordfell");
  EXPECT_EQ(Latin1WindowName("", "Wordfell"), "");

  XvfbServer server;
  ASSERT_TRUE(server.Ready()) << "Xvfb did not start";
  setenv("DISPLAY", server.Name().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlPlatform platform;
  std::string failure;
  ASSERT_TRUE(platform.Open(failure, {1, false})) << failure;
  const auto window = FindWindowOfProcess(server.Connection(), getpid(), 10s);
  ASSERT_TRUE(window) << "no window";

  struct Case {
    std::string Title;   // UTF-8
    std::string WmName;  // Latin-1
  };
  const Case cases[] = {{"第一章 旅立ち", "Wordfell"},
                        {"3×3", std::string{'3', '\xD7', '3'}},
                        {"Wordfell", "Wordfell"}};
  struct NoEvents : WindowEvents {
    void OnPaint() override {}
    void OnMouseDown(MouseButton, int, int) override {}
    void OnMouseMove(int, int) override {}
    void OnClose() override {}
    void OnMessageAnswer(MessageAnswer) override {}
    void OnSessionEnd() override {}
  } no_events;
  for (const Case& c : cases) {
    platform.SetCaption(Sj(c.Title));
    platform.ProcessMessages(no_events);  // as the frame loop does: SDL's requests are sent
    // The game's connection and this one reach the server separately.
    WaitFor([&] { return Property(server.Connection(), *window, "WM_NAME").second == c.WmName; },
            2s);
    EXPECT_EQ(Property(server.Connection(), *window, "WM_NAME"),
              std::make_pair(std::string("STRING"), c.WmName))
        << c.Title;
    EXPECT_EQ(Property(server.Connection(), *window, "_NET_WM_NAME"),
              std::make_pair(std::string("UTF8_STRING"), c.Title))
        << c.Title;
  }
}

}  // namespace
}  // namespace wf::test
