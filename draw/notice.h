// A short notice shown over the top right corner of any screen for a moment, such as the
// speech switch's new state.
#pragma once

#include <cstdint>
#include <string_view>

#include "draw/screen_session.h"

namespace wf {

inline constexpr Rect kNoticeRect{474, 4, 596, 28};
// How long a notice stays, in milliseconds.
inline constexpr std::uint32_t kNoticeTime = 1500;

// Draws the notice into session.NoticeBitmap and marks it shown.
void DrawNotice(ScreenSession& session, std::string_view text);

}  // namespace wf
