// An Xvfb server and the game started in it, each by process id, for tests with a real window.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wf::test {

class XvfbServer {
 public:
  // Starts Xvfb with a screen of width × height on a free display and connects to it.
  explicit XvfbServer(int width = 1024, int height = 768);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool Ready() const { return Display_ != nullptr; }
  Display* Connection() const { return Display_; }
  const std::string& Name() const { return Name_; }

 private:
  pid_t Pid_ = -1;
  std::string Name_;
  Display* Display_ = nullptr;
};

// A window manager (openbox) on the server, for what needs one: full screen windows.
class WindowManager {
 public:
  explicit WindowManager(const XvfbServer& server);  // returns once it manages the screen
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool Ready() const { return Ready_; }

 private:
  pid_t Pid_ = -1;
  bool Ready_ = false;
};

class GameProcess {
 public:
  // Starts the game binary in the directory with DISPLAY set to the server; its standard output
  // and error go to the output file when one is named.
  GameProcess(const std::string& binary, const std::filesystem::path& directory,
              const std::string& display, const std::vector<std::string>& environment = {},
              const std::filesystem::path& output = {});
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  pid_t Pid() const { return Pid_; }
  // The exit status once the process ended within the timeout.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

 private:
  pid_t Pid_ = -1;
  bool Exited_ = false;
};

// The top-level window whose _NET_WM_PID is the process id, once it is viewable.
std::optional<Window> FindWindowOfProcess(Display* display, pid_t pid,
                                          std::chrono::milliseconds timeout);

// The window's pixels as 0xRRGGBB values, row by row.
std::vector<std::uint32_t> GrabWindow(Display* display, Window window, int width, int height);

// Waits until the window's pixel at (x, y) is the colour 0xRRGGBB.
bool WaitForPixel(Display* display, Window window, int x, int y, std::uint32_t rgb,
                  std::chrono::milliseconds timeout);

// A left click at (x, y) of the window through the XTEST extension, as from a real mouse;
// returns once the server has taken it.
void ClickAt(Display* display, Window window, int x, int y);

// Asks the window to close as a window manager does (WM_DELETE_WINDOW client message).
void SendDeleteWindow(Display* display, Window window);

// Real input through the XTEST extension, as a user's mouse and keyboard give it: runs xdotool
// with the arguments on the display; true when it succeeded.
bool Xdotool(const std::string& display, const std::string& arguments);

// Polls the condition every 20 ms until it holds or the timeout passes.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// The window's size and its top-left corner on the screen.
struct WindowPlace {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};
WindowPlace PlaceOf(Display* display, Window window);

}  // namespace wf::test
