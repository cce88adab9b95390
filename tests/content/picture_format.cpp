/*
 * Checks a picture file's bytes against the accepted encodings without decoding pixels. The flag
 * picks the BMP or the JPEG check, and each returns empty on success or a phrase naming the first
 * problem.
 */
#include "tests/content/picture_format.h"

#include <cstdint>

namespace wf::test {
namespace {

unsigned Byte(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

std::string BmpProblem(std::string_view bytes) {
  if (bytes.size() < 54 || bytes.substr(0, 2) != "BM") return "not a BMP file";
  const unsigned bits = Byte(bytes, 28) | Byte(bytes, 29) << 8;
  const unsigned compression = Byte(bytes, 30) | Byte(bytes, 31) << 8;
  if (bits != 24) return std::to_string(bits) + " bits per pixel";
  if (compression != 0) return "compressed";
  return "";
}

std::string JpegProblem(std::string_view bytes) {
  if (bytes.size() < 4 || Byte(bytes, 0) != 0xFF || Byte(bytes, 1) != 0xD8) {
    return "not a JPEG file";
  }
  std::size_t at = 2;
  // Each segment's length covers its own two length bytes, so the next marker lies 2 + length
  // bytes on. A byte other than 0xFF there ends the walk.
  while (at + 4 <= bytes.size() && Byte(bytes, at) == 0xFF) {
    const unsigned marker = Byte(bytes, at + 1);
    const std::size_t length = Byte(bytes, at + 2) << 8 | Byte(bytes, at + 3);
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (marker != 0xC0) return "not baseline";
      if (at + 10 > bytes.size()) return "truncated frame header";
      // The component count sits 9 bytes past the marker: marker 2, length 2, precision 1, height
      // 2, width 2.
      return Byte(bytes, at + 9) == 3 ? "" : "not three colour components";
    }
    at += 2 + length;
  }
  return "no frame header";
}

}  // namespace

std::string PictureFormatProblem(std::string_view bytes, bool jpeg) {
  return jpeg ? JpegProblem(bytes) : BmpProblem(bytes);
}

}  // namespace wf::test
