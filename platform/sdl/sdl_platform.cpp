#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sdl/display_loss.h"
#include "platform/sdl/pixel_convert.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/session_signals.h"

namespace wf {
namespace {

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
    case SDLK_EQUALS:  // plus without Shift on US and Japanese layouts alike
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

}  // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
  audio_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (video_ready_) SDL_Quit();
}

bool SdlPlatform::Open(std::string& failure) {
  // Present through the window's own surface in software; an accelerated framebuffer would
  // send every update of a few pixels through OpenGL as a whole-window present.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // A click that brings the window into focus is a click like any other.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SIGTERM and SIGINT end the session without boxes (OnSessionEnd), not as a window close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  InstallSessionSignalHandlers();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    failure = SDL_GetError();
    return false;
  }
  video_ready_ = true;
  InstallDisplayLossHandler();
  window_ = SDL_CreateWindow("Wordfell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                             kHeight, SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) {
    failure = SDL_GetError();
    return false;
  }
  SDL_Surface* surface = Surface();
  if (surface == nullptr) {
    failure = SDL_GetError();
    return false;
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
  SDL_ShowWindow(window_);
  SDL_UpdateWindowSurface(window_);
  audio_ = std::make_unique<SdlAudio>();
  return true;
}

std::uint32_t SdlPlatform::Milliseconds() {
  return SDL_GetTicks();
}

void SdlPlatform::Sleep(std::uint32_t ms) {
  SDL_Delay(ms);
}

void SdlPlatform::WaitForEvents(std::uint32_t ms) {
  // Leaves the event in the queue for ProcessMessages.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
}

void SdlPlatform::SetCaption(std::string_view text) {
  if (window_ != nullptr) SDL_SetWindowTitle(window_, ToUtf8(text).c_str());
}

SDL_Surface* SdlPlatform::Surface() {
  return window_ != nullptr ? SDL_GetWindowSurface(window_) : nullptr;
}

void SdlPlatform::Present(const WindowRect& rect) {
  const SDL_Rect area{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  if (area.w > 0 && area.h > 0) SDL_UpdateWindowSurfaceRects(window_, &area, 1);
}

void SdlPlatform::CopyToWindow(const ConstPixelSurface& source, int sx, int sy, int w, int h,
                               int dx, int dy) {
  SDL_Surface* surface = Surface();
  if (surface == nullptr) return;
  const int left = std::max({dx, 0, dx - sx});
  const int top = std::max({dy, 0, dy - sy});
  const int right = std::min({dx + w, surface->w, dx + source.width - sx});
  const int bottom = std::min({dy + h, surface->h, dy + source.height - sy});
  if (right <= left || bottom <= top) return;
  const int count = right - left;
  const bool direct = surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xFF0000 &&
                      surface->format->Gmask == 0x00FF00 && surface->format->Bmask == 0x0000FF;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* from = source.pixels +
                               static_cast<std::ptrdiff_t>(y - dy + sy) * source.stride +
                               (left - dx + sx) * 3;
    auto* to = static_cast<std::uint8_t*>(surface->pixels) +
               static_cast<std::ptrdiff_t>(y) * surface->pitch +
               left * surface->format->BytesPerPixel;
    if (direct) {
      ConvertBgr24ToXrgb32(from, reinterpret_cast<std::uint32_t*>(to), count);
    } else {
      SDL_ConvertPixels(count, 1, SDL_PIXELFORMAT_BGR24, from, count * 3, surface->format->format,
                        to, surface->pitch);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  Present({left, top, right, bottom});
}

void SdlPlatform::FillWindow(const WindowRect& rect, Rgb colour) {
  SDL_Surface* surface = Surface();
  if (surface == nullptr) return;
  const SDL_Rect area{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  SDL_FillRect(surface, &area, SDL_MapRGB(surface->format, colour.red, colour.green, colour.blue));
  Present(rect);
}

void SdlPlatform::Close(WindowEvents& handler) {
  // One request to close arrives as a window event and a quit event; it is handled once.
  SDL_FlushEvent(SDL_QUIT);
  SDL_FlushEvent(SDL_WINDOWEVENT);
  handler.OnClose();
  Terminate();
}

void SdlPlatform::SetDisplayLostWork(void (*work)()) {
  SetDisplayLossWork(work);
}

void SdlPlatform::ProcessMessages(WindowEvents& handler) {
  if (!terminating_ && SessionEndRequested()) {
    handler.OnSessionEnd();
    Terminate();
  }
  if (!terminating_ && close_requested_in_box_) {
    close_requested_in_box_ = false;
    Close(handler);
  }
  SDL_Event event;
  while (!terminating_ && SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        Close(handler);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          Close(handler);
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          handler.OnPaint();
        }
        break;
      case SDL_MOUSEBUTTONDOWN: {
        const MouseButton button = event.button.button == SDL_BUTTON_LEFT    ? MouseButton::kLeft
                                   : event.button.button == SDL_BUTTON_RIGHT ? MouseButton::kRight
                                                                             : MouseButton::kMiddle;
        handler.OnMouseDown(button, event.button.x, event.button.y);
        break;
      }
      case SDL_MOUSEMOTION:
        handler.OnMouseMove(event.motion.x, event.motion.y);
        break;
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
  if (audio_) audio_->Play(HostPath(path), loop);
}

void SdlPlatform::StopWave() {
  if (audio_) audio_->Stop();
}

void SdlPlatform::SpeakWord(std::string_view english_word) {
  if (audio_) audio_->Speak(english_word);
}

void SdlPlatform::StopSpeech() {
  if (audio_) audio_->StopSpeech();
}

}  // namespace wf
