/*
 * Converts a code page 932 title to Latin-1 and writes it into an X11 window's WM_NAME property.
 * If any character falls outside Latin-1, the fallback title is used instead. SetLatin1WindowName
 * asks SDL for the native window and does nothing unless the driver is X11; otherwise it replaces
 * the property and flushes.
 */
#include "platform/sdl/x11_window_name.h"

#include <SDL.h>
#include <SDL_syswm.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xatom.h>
// clang-format on

#include "platform/common/cp932_decoder.h"
#include "texts.h"

namespace wf {

std::string Latin1WindowName(std::string_view cp932_title, std::string_view fallback) {
  std::string latin1;
  for (std::size_t at = 0; at < cp932_title.size();) {
    const Cp932Char character = DecodeCp932At(cp932_title, at);
    // One character above U+00FF discards the whole title, so a title with any kana becomes the
    // fallback rather than keeping only its Latin part.
    if (character.CodePoint > 0xFF) return std::string(fallback);
    latin1 += static_cast<char>(character.CodePoint);
    at += static_cast<std::size_t>(character.Bytes);
  }
  return latin1;
}

void SetLatin1WindowName(SDL_Window* window, std::string_view cp932_title) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo needs the version filled in before it answers.
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  const std::string name = Latin1WindowName(cp932_title, txt::kAppTitle);
  Display* display = info.info.x11.display;
  XChangeProperty(display, info.info.x11.window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(name.data()),
                  static_cast<int>(name.size()));
  // Xlib buffers requests, so this sends the new name at once.
  XFlush(display);
}

}  // namespace wf
