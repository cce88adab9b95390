#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common/safe_file.h"
#include "platform/common/window_copy.h"
#include "platform/sdl/display_loss.h"
#include "platform/sdl/frame_scaling.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/session_signals.h"
#include "platform/sdl/x11_window_name.h"

namespace wf {
namespace {

// A window opened at the fitting scale takes at most this share of the usable desktop.
constexpr int kStartDesktopPercent = 85;

// The game's key code of an SDL key, 0 for a key the game never hears of.
int KeyCode(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return 'a' + (sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return '1' + (sym - SDLK_KP_1);
  switch (sym) {
    case SDLK_KP_0:
      return '0';
    case SDLK_SPACE:
      return ' ';
    case SDLK_PLUS:
    case SDLK_EQUALS:     // the plus key of US layouts, without Shift
    case SDLK_SEMICOLON:  // plus is Shift + this key on Japanese layouts; browsers take both
    case SDLK_KP_PLUS:
      return '+';
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return '-';
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kKeyEnter;
    case SDLK_ESCAPE:
      return kKeyEscape;
    case SDLK_LEFT:
      return kKeyLeft;
    case SDLK_RIGHT:
      return kKeyRight;
    case SDLK_UP:
      return kKeyUp;
    case SDLK_DOWN:
      return kKeyDown;
    case SDLK_F11:
      return kKeyF11;
    default:
      return 0;
  }
}

// The drivers that show a window. SDL would otherwise fall back to one that draws nowhere and
// leave a game that cannot be seen running on; an explicit $SDL_VIDEODRIVER is taken as it is.
constexpr const char* kWindowDrivers = "x11,wayland";
constexpr const char* kInvisibleDrivers[] = {"offscreen", "dummy", "evdev"};
// A display that refuses the first connection (a busy or starting server) often takes the next.
constexpr int kVideoAttempts = 3;
constexpr Uint32 kVideoRetryMs = 300;

bool InitWindowedVideo(std::string& failure) {
  const bool chosen_by_user = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  if (!chosen_by_user) SDL_SetHint(SDL_HINT_VIDEODRIVER, kWindowDrivers);
  for (int attempt = 1;; ++attempt) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) == 0) break;
    failure = SDL_GetError();
    if (chosen_by_user || attempt == kVideoAttempts) {
      failure = "no display to show the window on (" + failure + ")";
      return false;
    }
    SDL_Delay(kVideoRetryMs);
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  for (const char* invisible : kInvisibleDrivers) {
    if (!chosen_by_user && driver != nullptr && std::strcmp(driver, invisible) == 0) {
      failure = std::string("no display to show the window on (only SDL's ") + driver +
                " driver started)";
      SDL_Quit();
      return false;
    }
  }
  return true;
}

}  // namespace

void SdlPlatform::ReleaseDevices() {
  Audio_.reset();
  if (Window_ != nullptr) SDL_DestroyWindow(Window_);
  if (VideoReady_) SDL_Quit();
}

bool SdlPlatform::Open(std::string& failure, const WindowStart& start) {
  // Present through the window's own surface in software; an accelerated framebuffer would
  // send every update of a few pixels through OpenGL as a whole-window present.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // A click that brings the window into focus is a click like any other.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SIGTERM and SIGINT end the session without boxes (OnSessionEnd), not as a window close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  InstallSessionSignalHandlers();
  SetLoadStopCheck(SessionEndRequested);
  if (!InitWindowedVideo(failure)) return false;
  VideoReady_ = true;
  InstallDisplayLossHandler();
  Frame_.assign(static_cast<std::size_t>(kWidth) * kHeight * 3, 0xFF);
  SDL_Rect usable{0, 0, kWidth, kHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kWidth, kHeight};
  const int largest = LargestFittingScale(kWidth, kHeight, usable.w, usable.h);
  Scale_ = start.Scale > 0
               ? std::min(start.Scale, largest)
               : LargestFittingScale(kWidth, kHeight, usable.w * kStartDesktopPercent / 100,
                                     usable.h * kStartDesktopPercent / 100);
  Fullscreen_ = start.Fullscreen;
  Window_ = SDL_CreateWindow("Wordfell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kWidth * Scale_, kHeight * Scale_,
                             SDL_WINDOW_HIDDEN | (Fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (Window_ == nullptr) {
    failure = SDL_GetError();
    return false;
  }
  if (Surface() == nullptr) {
    failure = SDL_GetError();
    return false;
  }
  SDL_ShowWindow(Window_);
  PresentAll();
  Audio_ = std::make_unique<SdlAudio>();
  return true;
}

std::uint32_t SdlPlatform::Milliseconds() {
  return SDL_GetTicks();
}

void SdlPlatform::WaitForEvents(std::uint32_t ms) {
  if (Audio_) Audio_->RestIfSilent();
  // Leaves the event in the queue for ProcessMessages.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
}

void SdlPlatform::SetCaption(std::string_view text) {
  if (Window_ == nullptr) return;
  SDL_SetWindowTitle(Window_, ToUtf8(text).c_str());
  SetLatin1WindowName(Window_, text);
}

SDL_Surface* SdlPlatform::Surface() {
  return Window_ != nullptr ? SDL_GetWindowSurface(Window_) : nullptr;
}

int SdlPlatform::LargestScale() {
  const int display = Window_ != nullptr ? std::max(SDL_GetWindowDisplayIndex(Window_), 0) : 0;
  SDL_Rect usable{0, 0, kWidth, kHeight};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return Scale_;
  return LargestFittingScale(kWidth, kHeight, usable.w, usable.h);
}

void SdlPlatform::ApplyWindowSize() {
  const int display = std::max(SDL_GetWindowDisplayIndex(Window_), 0);
  SDL_SetWindowSize(Window_, kWidth * Scale_, kHeight * Scale_);
  SDL_SetWindowPosition(Window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                        SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  PresentAll();
}

int SdlPlatform::SetWindowScale(int scale) {
  if (Window_ == nullptr) return Scale_;
  const int wanted = std::clamp(scale, 1, LargestScale());
  if (wanted == Scale_) return Scale_;
  Scale_ = wanted;
  if (!Fullscreen_) ApplyWindowSize();
  return Scale_;
}

void SdlPlatform::SetFullScreen(bool on) {
  if (Window_ == nullptr || on == Fullscreen_) return;
  if (SDL_SetWindowFullscreen(Window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  Fullscreen_ = on;
  if (on) {
    PresentAll();
  } else {
    ApplyWindowSize();
  }
}

void SdlPlatform::DrawScaled(SDL_Surface* surface, const Rect& rect, int scale, int left, int top) {
  const ConstPixelSurface frame{Frame_.data(), kWidth, kHeight, kWidth * 3};
  const SDL_PixelFormat& format = *surface->format;
  const bool direct = format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 &&
                      format.Gmask == 0x00FF00 && format.Bmask == 0x0000FF;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  if (direct) {
    ScaleFrameToXrgb32(frame, rect, scale,
                       pixels + static_cast<std::ptrdiff_t>(top) * surface->pitch + left * 4,
                       surface->pitch);
  } else {
    // One scaled row block at a time in 0x00RRGGBB, then converted into the surface's format.
    const int width = (rect.Right - rect.Left) * scale;
    ScaledRow_.resize(static_cast<std::size_t>(width) * scale);
    for (int y = rect.Top; y < rect.Bottom; ++y) {
      const ConstPixelSurface row{Frame_.data() + static_cast<std::size_t>(y) * kWidth * 3 +
                                      static_cast<std::size_t>(rect.Left) * 3,
                                  rect.Right - rect.Left, 1, kWidth * 3};
      ScaleFrameToXrgb32(row, {0, 0, row.Width, 1}, scale,
                         reinterpret_cast<std::uint8_t*>(ScaledRow_.data()), width * 4);
      SDL_ConvertPixels(width, scale, SDL_PIXELFORMAT_RGB888, ScaledRow_.data(), width * 4,
                        format.format,
                        pixels + static_cast<std::ptrdiff_t>(top + y * scale) * surface->pitch +
                            (left + rect.Left * scale) * format.BytesPerPixel,
                        surface->pitch);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void SdlPlatform::PresentAll() {
  SDL_Surface* surface = Surface();
  if (surface == nullptr) return;
  LaidOutWidth_ = surface->w;
  LaidOutHeight_ = surface->h;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  const FrameLayout layout = CentredLayout(kWidth, kHeight, surface->w, surface->h);
  DrawScaled(surface, {0, 0, kWidth, kHeight}, layout.Scale, layout.Left, layout.Top);
  SDL_UpdateWindowSurface(Window_);
  ++PresentCount_;
}

void SdlPlatform::Present(const Rect& rect) {
  SDL_Surface* surface = Surface();
  if (surface == nullptr) return;
  if (surface->w != LaidOutWidth_ || surface->h != LaidOutHeight_) {
    PresentAll();
    return;
  }
  const Rect area{std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, kWidth),
                  std::min(rect.Bottom, kHeight)};
  if (area.Right <= area.Left || area.Bottom <= area.Top) return;
  const FrameLayout layout = CentredLayout(kWidth, kHeight, surface->w, surface->h);
  DrawScaled(surface, area, layout.Scale, layout.Left, layout.Top);
  const int s = layout.Scale;
  const SDL_Rect shown{layout.Left + area.Left * s, layout.Top + area.Top * s,
                       (area.Right - area.Left) * s, (area.Bottom - area.Top) * s};
  SDL_UpdateWindowSurfaceRects(Window_, &shown, 1);
  ++PresentCount_;
}

bool SdlPlatform::ToClient(int x, int y, int& client_x, int& client_y) {
  SDL_Surface* surface = Surface();
  const FrameLayout layout =
      surface != nullptr ? CentredLayout(kWidth, kHeight, surface->w, surface->h) : FrameLayout{};
  return SurfaceToFrame(layout, kWidth, kHeight, x, y, client_x, client_y);
}

void SdlPlatform::CopyToWindow(const ConstPixelSurface& source, int sx, int sy, int w, int h,
                               int dx, int dy) {
  const auto [left, top, right, bottom] = CopiedArea(source, sx, sy, w, h, dx, dy, kWidth, kHeight);
  if (right <= left || bottom <= top) return;
  // Only rows that differ from what the window shows are brought to the screen.
  const auto count = static_cast<std::size_t>(right - left) * 3;
  int first_changed = bottom;
  int last_changed = top - 1;
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* from = source.Pixels +
                               static_cast<std::ptrdiff_t>(y - dy + sy) * source.Stride +
                               (left - dx + sx) * 3;
    std::uint8_t* to = &Frame_[(static_cast<std::size_t>(y) * kWidth + left) * 3];
    if (std::memcmp(to, from, count) == 0) continue;
    std::memcpy(to, from, count);
    first_changed = std::min(first_changed, y);
    last_changed = y;
  }
  if (last_changed >= first_changed) Present({left, first_changed, right, last_changed + 1});
}

void SdlPlatform::FillWindow(const Rect& rect, Pixel colour) {
  FillRect({Frame_.data(), kWidth, kHeight, kWidth * 3}, rect, colour);
  Present({std::max(rect.Left, 0), std::max(rect.Top, 0), std::min(rect.Right, kWidth),
           std::min(rect.Bottom, kHeight)});
}

void SdlPlatform::Close(WindowEvents& handler) {
  // One request to close arrives as a window event and a quit event; it is handled once.
  SDL_FlushEvent(SDL_QUIT);
  SDL_FlushEvent(SDL_WINDOWEVENT);
  handler.OnClose();
}

void SdlPlatform::SetDisplayLostWork(std::function<void()> work) {
  SetDisplayLossWork(std::move(work));
}

void SdlPlatform::ProcessMessages(WindowEvents& handler) {
  if (!Terminating_ && SessionEndRequested()) {
    CancelBox();
    BoxAnswer_.reset();
    handler.OnSessionEnd();
    Terminate();
  }
  SDL_Event event;
  while (!Terminating_) {
    if (BoxAnswer_) {
      const MessageAnswer answer = *BoxAnswer_;
      BoxAnswer_.reset();
      handler.OnMessageAnswer(answer);
      continue;
    }
    if (!Box_ && CloseRequestedInBox_) {
      CloseRequestedInBox_ = false;
      Close(handler);
      continue;
    }
    if (!SDL_PollEvent(&event)) break;
    if (Box_) {
      HandleBoxEvent(event);
      continue;
    }
    switch (event.type) {
      case SDL_QUIT:
        Close(handler);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          Close(handler);
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          PresentAll();
          handler.OnPaint();
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          PresentAll();
        }
        break;
      case SDL_MOUSEBUTTONDOWN: {
        const MouseButton button = event.button.button == SDL_BUTTON_LEFT    ? MouseButton::kLeft
                                   : event.button.button == SDL_BUTTON_RIGHT ? MouseButton::kRight
                                                                             : MouseButton::kMiddle;
        int x = 0;
        int y = 0;
        // A click on the black around the picture in full screen is no click on the game.
        if (ToClient(event.button.x, event.button.y, x, y)) handler.OnMouseDown(button, x, y);
        break;
      }
      case SDL_MOUSEMOTION: {
        int x = 0;
        int y = 0;
        ToClient(event.motion.x, event.motion.y, x, y);
        handler.OnMouseMove(x, y);
        break;
      }
      case SDL_KEYDOWN:
        if (event.key.repeat == 0) {
          const int code = KeyCode(event.key.keysym.sym);
          if (code != 0) {
            const Uint16 mod = event.key.keysym.mod;
            handler.OnKeyDown({code, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0});
          }
        }
        break;
      default:
        break;
    }
  }
}

void SdlPlatform::PlayWave(std::string_view path, bool loop) {
  if (Audio_) Audio_->Play(HostPath(path), loop);
}

void SdlPlatform::StopWave() {
  if (Audio_) Audio_->Stop();
}

void SdlPlatform::SpeakWord(std::string_view english_word) {
  if (Audio_) Audio_->Speak(english_word);
}

void SdlPlatform::StopSpeech() {
  if (Audio_) Audio_->StopSpeech();
}

}  // namespace wf
