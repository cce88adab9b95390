// Byte-oriented string helpers on code page 932 text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wf {

class StringHelpers {
 public:
  StringHelpers() = delete;

  // The first count bytes of the text (all of it when shorter; empty when count <= 0).
  static std::string Left(std::string_view text, int count);
  // The last count bytes of the text (all of it when shorter; empty when count <= 0).
  static std::string Right(std::string_view text, int count);
  // Replaces parts with the pieces of the text between delimiters: n delimiters give n + 1
  // parts. A match must start on a character boundary, never on the second byte of a
  // double-byte character. An empty delimiter leaves parts as it was.
  static void Split(std::string_view text, std::string_view delimiter,
                    std::vector<std::string>& parts);
  // Split without copying: the parts point into text. Same rules as Split.
  static void SplitViews(std::string_view text, std::string_view delimiter,
                         std::vector<std::string_view>& parts);
};

// True for the first byte of a double-byte code page 932 character.
inline bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace wf
