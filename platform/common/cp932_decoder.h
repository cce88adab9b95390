// Splits code page 932 text into characters and finds each one's Unicode code point.
#pragma once

#include <cstdint>
#include <string_view>

namespace wf {

// The code point of bytes that do not form a character.
constexpr char32_t kNotCp932 = 0xFFFD;

struct Cp932Char {
  char32_t CodePoint;  // kNotCp932 when the bytes do not form a character
  int Bytes;           // 1 or 2
};

// The character that starts at text[at]; at < text.size().
Cp932Char DecodeCp932At(std::string_view text, std::size_t at);

// Whether every character of the text is a code page 932 character (a UTF-8 text, for one,
// usually is not).
bool IsCp932Text(std::string_view text);

}  // namespace wf
