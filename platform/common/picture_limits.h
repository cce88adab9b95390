// The largest picture the decoders take, and the words that refuse a larger one.
#pragma once

#include <cstddef>
#include <cstdio>

namespace wf {

// A picture is only ever shown in a known place: the 600 × 450 screen at most (the title, a
// story page), a thumbnail less. Twice the screen each way leaves room for a picture made for a
// larger window, of which the game shows the top left; anything larger is refused from its
// header before any memory is taken for its pixels.
inline constexpr long kMaxPictureWidth = 1200;
inline constexpr long kMaxPictureHeight = 900;

inline bool PictureSizeFits(long long width, long long height) {
  return width > 0 && height > 0 && width <= kMaxPictureWidth && height <= kMaxPictureHeight;
}

// The reason a size is refused, into a caller's buffer (the JPEG decoder's error path holds no
// objects with destructors).
inline void DescribePictureSize(char* out, std::size_t capacity, long long width,
                                long long height) {
  std::snprintf(out, capacity, "picture size %lld x %lld is not supported", width, height);
}

}  // namespace wf
