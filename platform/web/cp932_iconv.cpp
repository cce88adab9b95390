// The browser build's C library converts no code page 932, and the game's text conversions
// (platform/common/encoding.cpp, cp932_decoder.cpp) go through iconv. This iconv takes exactly
// the conversions they open, CP932 to UTF-32LE and UTF-8 to CP932, with the tables the
// desktop's C library gives (generated at build time by tools/web/make_cp932_table), so text
// becomes the same characters in the browser as on the desktop.
#include <iconv.h>

#include <strings.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/common/utf8.h"

namespace {

struct Cp932Pair {
  std::uint32_t Code;   // one byte, or lead << 8 | trail
  std::uint32_t Point;  // Unicode code point
};

#include "platform/web/cp932_table.inc"

enum class Kind { kCp932ToUtf32, kUtf8ToCp932 };

Kind kinds[] = {Kind::kCp932ToUtf32, Kind::kUtf8ToCp932};

bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool CodePointOf(std::uint32_t code, std::uint32_t& point) {
  const auto* end = std::end(kCp932ToUnicode);
  const auto* found =
      std::lower_bound(std::begin(kCp932ToUnicode), end, code,
                       [](const Cp932Pair& pair, std::uint32_t c) { return pair.Code < c; });
  if (found == end || found->Code != code) return false;
  point = found->Point;
  return true;
}

bool CodeOf(std::uint32_t point, std::uint32_t& code) {
  const auto* end = std::end(kUnicodeToCp932);
  const auto* found =
      std::lower_bound(std::begin(kUnicodeToCp932), end, point,
                       [](const Cp932Pair& pair, std::uint32_t p) { return pair.Point < p; });
  if (found == end || found->Point != point) return false;
  code = found->Code;
  return true;
}

// The code point of the UTF-8 sequence at in: its length, 0 when it is cut short, -1 when it
// is not UTF-8.
int TakeUtf8(const unsigned char* in, std::size_t left, std::uint32_t& point) {
  const unsigned char lead = in[0];
  int length;
  if (lead < 0x80) {
    point = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07;
  } else {
    return -1;
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<std::size_t>(i) >= left) return 0;
    if ((in[i] & 0xC0) != 0x80) return -1;
    point = point << 6 | (in[i] & 0x3F);
  }
  if (wf::Utf8Length(point) != length || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) {
    return -1;
  }
  return length;
}

// Converts one character; returns 0 when done, or the errno that stops the conversion.
int ConvertOne(Kind kind, char** in, std::size_t* in_left, char** out, std::size_t* out_left) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(*in);
  std::size_t taken = 0;
  std::uint32_t point = 0;
  char produced[4];
  std::size_t produced_size = 0;
  if (kind == Kind::kUtf8ToCp932) {
    const int length = TakeUtf8(bytes, *in_left, point);
    if (length == 0) return EINVAL;
    std::uint32_t code = 0;
    if (length < 0 || !CodeOf(point, code)) return EILSEQ;
    taken = static_cast<std::size_t>(length);
    if (code > 0xFF) produced[produced_size++] = static_cast<char>(code >> 8);
    produced[produced_size++] = static_cast<char>(code & 0xFF);
  } else {
    std::uint32_t code = bytes[0];
    taken = 1;
    if (IsLeadByte(bytes[0])) {
      if (*in_left < 2) return EINVAL;
      code = code << 8 | bytes[1];
      taken = 2;
    }
    if (!CodePointOf(code, point)) return EILSEQ;
    for (int i = 0; i < 4; ++i) produced[i] = static_cast<char>(point >> (8 * i));
    produced_size = 4;
  }
  if (produced_size > *out_left) return E2BIG;
  std::memcpy(*out, produced, produced_size);
  *out += produced_size;
  *out_left -= produced_size;
  *in += taken;
  *in_left -= taken;
  return 0;
}

bool Named(const char* name, const char* wanted) {
  return strcasecmp(name, wanted) == 0;
}

}  // namespace

extern "C" {

iconv_t iconv_open(const char* to, const char* from) {
  Kind* kind = nullptr;
  if (Named(from, "CP932") && Named(to, "UTF-32LE")) {
    kind = &kinds[0];
  } else if ((Named(from, "UTF-8") || Named(from, "UTF8")) && Named(to, "CP932")) {
    kind = &kinds[1];
  }
  if (kind == nullptr) {
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
  }
  return reinterpret_cast<iconv_t>(kind);
}

std::size_t iconv(iconv_t cd, char** in, std::size_t* in_left, char** out, std::size_t* out_left) {
  // No shift states: a reset or a flush has nothing to do.
  if (in == nullptr || *in == nullptr) return 0;
  const Kind kind = *reinterpret_cast<Kind*>(cd);
  while (*in_left > 0) {
    const int error = ConvertOne(kind, in, in_left, out, out_left);
    if (error != 0) {
      errno = error;
      return static_cast<std::size_t>(-1);
    }
  }
  return 0;
}

int iconv_close(iconv_t) {
  return 0;
}

}  // extern "C"
