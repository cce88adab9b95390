// The window's old-style X title property (WM_NAME), which holds Latin-1 text.
#pragma once

#include <string>
#include <string_view>

struct SDL_Window;

namespace wf {

// The title as WM_NAME can hold it: the code page 932 title in Latin-1 when every character has
// a Latin-1 form, else fallback.
std::string Latin1WindowName(std::string_view cp932_title, std::string_view fallback);

// Sets WM_NAME of an X11 window to that text. SDL fills it from the locale's encoding, which
// garbles a Japanese title; window managers show _NET_WM_NAME, which SDL sets in UTF-8. Does
// nothing on other video drivers.
void SetLatin1WindowName(SDL_Window* window, std::string_view cp932_title);

}  // namespace wf
