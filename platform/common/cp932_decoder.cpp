/*
 * Decodes code page 932 text one character at a time. A 65536-entry table, shared by all threads,
 * is keyed by the single byte or by lead << 8 | trail. Single-byte keys stay below 0x100 and
 * two-byte keys start at 0x8100, so the two kinds never collide. Each entry is filled from iconv
 * the first time it is needed, and any later lookup of that character reads only the table.
 */
#include "platform/common/cp932_decoder.h"

#include <iconv.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

namespace wf {
namespace {

constexpr char32_t kUnknown = kNotCp932;
// Lies above every Unicode code point, so it cannot be mistaken for a looked-up result.
constexpr char32_t kNotLooked = 0xFFFFFFFF;

bool IsLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

char32_t ConvertOne(const char* bytes, std::size_t length) {
  // The descriptor is opened once and shared. The only caller, Lookup, holds its mutex around each
  // call.
  static iconv_t cd = iconv_open("UTF-32LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return kUnknown;
  // Resets the conversion state so that a sequence that failed earlier cannot affect this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(bytes);
  std::size_t in_left = length;
  unsigned char out_bytes[8] = {};
  char* out = reinterpret_cast<char*>(out_bytes);
  std::size_t out_left = sizeof out_bytes;
  // Exactly one 4-byte UTF-32 unit must come out. Anything else, or a failure, counts as no
  // character.
  if (iconv(cd, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1) ||
      out_left != sizeof out_bytes - 4) {
    return kUnknown;
  }
  return out_bytes[0] | (out_bytes[1] << 8) | (out_bytes[2] << 16) |
         (static_cast<char32_t>(out_bytes[3]) << 24);
}

// Code points of every one- and two-byte sequence, looked up once each on first use. Any thread
// may convert text, so entries are atomic and iconv is used under a lock.
class CodeTable {
 public:
  CodeTable() {
    for (auto& entry : Table_) entry.store(kNotLooked, std::memory_order_relaxed);
  }
  char32_t Lookup(unsigned code, const char* bytes, std::size_t length) {
    std::atomic<char32_t>& entry = Table_[code];
    char32_t point = entry.load(std::memory_order_relaxed);
    // A failed conversion is stored as kUnknown too, so a bad code is never converted again. Two
    // threads that both miss will each convert under the lock and store the same value.
    if (point == kNotLooked) {
      std::lock_guard lock(Mutex_);
      point = ConvertOne(bytes, length);
      entry.store(point, std::memory_order_relaxed);
    }
    return point;
  }

 private:
  std::array<std::atomic<char32_t>, 65536> Table_;
  std::mutex Mutex_;
};

CodeTable& Table() {
  // The 65536 atomic entries are built once, on the heap, the first time any text is decoded.
  static auto table = std::make_unique<CodeTable>();
  return *table;
}

}  // namespace

Cp932Char DecodeCp932At(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  if (IsLeadByte(lead)) {
    // A lead byte at the very end of the text has no trail byte; it becomes one unknown byte. Any
    // trail byte is left for iconv to judge.
    if (at + 1 >= text.size()) return {kUnknown, 1};
    const auto trail = static_cast<unsigned char>(text[at + 1]);
    return {Table().Lookup((lead << 8) | trail, text.data() + at, 2), 2};
  }
  // Any other byte of 0x80 or above is looked up as a one-byte character.
  return {Table().Lookup(lead, text.data() + at, 1), 1};
}

bool IsCp932Text(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Cp932Char c = DecodeCp932At(text, at);
    if (c.CodePoint == kUnknown) return false;
    at += static_cast<std::size_t>(c.Bytes);
  }
  return true;
}

}  // namespace wf
