#include "tests/window/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace wf::test {
namespace {

using Clock = std::chrono::steady_clock;

std::optional<Window> SearchTree(Display* display, Window window, Atom pid_atom, pid_t pid) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr) {
    const bool match = count == 1 && format == 32 &&
                       static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
    XFree(data);
    if (match) return window;
  }
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int child_count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &child_count)) return std::nullopt;
  std::optional<Window> found;
  for (unsigned int i = 0; i < child_count && !found; ++i) {
    found = SearchTree(display, children[i], pid_atom, pid);
  }
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

XvfbServer::XvfbServer(int width, int height) {
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  int fds[2];
  if (pipe(fds) != 0) return;
  Pid_ = fork();
  if (Pid_ == 0) {
    close(fds[0]);
    const int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 1);
    dup2(devnull, 2);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // Xvfb writes its display number once it accepts connections.
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) return;
  Name_ = ":" + number;
  Display_ = XOpenDisplay(Name_.c_str());
}

XvfbServer::~XvfbServer() {
  if (Display_ != nullptr) XCloseDisplay(Display_);
  if (Pid_ > 0) {
    kill(Pid_, SIGTERM);
    waitpid(Pid_, nullptr, 0);
  }
}

WindowManager::WindowManager(const XvfbServer& server) {
  if (!server.Ready()) return;
  Pid_ = fork();
  if (Pid_ == 0) {
    const int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 1);
    dup2(devnull, 2);
    setenv("DISPLAY", server.Name().c_str(), 1);
    execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    _exit(127);
  }
  // A managing window manager names itself on the root window.
  Display* display = server.Connection();
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Ready_ = WaitFor(
      [&] {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const bool found =
            XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                               &type, &format, &count, &after, &data) == Success &&
            count == 1;
        if (data != nullptr) XFree(data);
        return found;
      },
      std::chrono::seconds(10));
}

WindowManager::~WindowManager() {
  if (Pid_ > 0) {
    kill(Pid_, SIGTERM);
    waitpid(Pid_, nullptr, 0);
  }
}

GameProcess::GameProcess(const std::string& binary, const std::filesystem::path& directory,
                         const std::string& display, const std::vector<std::string>& environment,
                         const std::filesystem::path& output) {
  Pid_ = fork();
  if (Pid_ == 0) {
    if (chdir(directory.c_str()) != 0) _exit(126);
    if (!output.empty()) {
      const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0) _exit(126);
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    setenv("DISPLAY", display.c_str(), 1);
    for (const std::string& entry : environment) putenv(strdup(entry.c_str()));
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
}

GameProcess::~GameProcess() {
  if (Pid_ > 0 && !Exited_) {
    kill(Pid_, SIGKILL);
    waitpid(Pid_, nullptr, 0);
  }
}

std::optional<int> GameProcess::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(Pid_, &status, WNOHANG) == Pid_) {
      Exited_ = true;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

std::optional<Window> FindWindowOfProcess(Display* display, pid_t pid,
                                          std::chrono::milliseconds timeout) {
  const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    if (auto window = SearchTree(display, DefaultRootWindow(display), pid_atom, pid)) {
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(display, *window, &attributes) &&
          attributes.map_state == IsViewable) {
        return window;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

std::vector<std::uint32_t> GrabWindow(Display* display, Window window, int width, int height) {
  std::vector<std::uint32_t> pixels;
  XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
  if (image == nullptr) return pixels;
  pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    }
  }
  XDestroyImage(image);
  return pixels;
}

bool WaitForPixel(Display* display, Window window, int x, int y, std::uint32_t rgb,
                  std::chrono::milliseconds timeout) {
  return WaitFor(
      [&] {
        XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) return false;
        const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel == rgb;
      },
      timeout);
}

void ClickAt(Display* display, Window window, int x, int y) {
  int root_x = 0;
  int root_y = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &root_x, &root_y,
                        &child);
  XTestFakeMotionEvent(display, -1, root_x, root_y, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
}

void SendDeleteWindow(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

bool Xdotool(const std::string& display, const std::string& arguments) {
  const std::string command = "DISPLAY=" + display + " xdotool " + arguments;
  return std::system(command.c_str()) == 0;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

WindowPlace PlaceOf(Display* display, Window window) {
  WindowPlace place;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return place;
  place.Width = attributes.width;
  place.Height = attributes.height;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &place.Left, &place.Top,
                        &child);
  return place;
}

}  // namespace wf::test
