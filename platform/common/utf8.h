// The UTF-8 form of one code point, for the code page conversions and the tools' text.
#pragma once

#include <cstdint>

namespace wf {

// Bytes of the UTF-8 form of a code point: 1 to 4.
constexpr int Utf8Length(std::uint32_t point) {
  return point < 0x80 ? 1 : point < 0x800 ? 2 : point < 0x10000 ? 3 : 4;
}

// Writes the UTF-8 form of a code point at out and returns the end.
inline char* PutUtf8(std::uint32_t point, char* out) {
  const int length = Utf8Length(point);
  if (length == 1) {
    *out++ = static_cast<char>(point);
    return out;
  }
  // The lead byte's marker bits, then the trail bytes six bits each from the highest.
  constexpr std::uint32_t kLeadMarks[] = {0, 0, 0xC0, 0xE0, 0xF0};
  *out++ = static_cast<char>(kLeadMarks[length] | point >> (6 * (length - 1)));
  for (int shift = 6 * (length - 2); shift >= 0; shift -= 6) {
    *out++ = static_cast<char>(0x80 | (point >> shift & 0x3F));
  }
  return out;
}

}  // namespace wf
