// The one place where the game's code page 932 text meets the host's UTF-8 (game paths become
// host file names in file_layout.cpp).
#include <iconv.h>

#include <cerrno>
#include <mutex>

#include "platform/common/cp932_decoder.h"
#include "platform/common/utf8.h"
#include "platform/platform.h"

namespace wf {
namespace {

// The iconv descriptor is reused; each conversion is short, so a lock is cheaper than opening one.
class Converter {
 public:
  Converter(const char* to, const char* from) : Cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (Valid()) iconv_close(Cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Valid() const { return Cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as it can; on an invalid sequence either substitutes "?" and skips one
  // byte (lenient) or fails.
  bool Convert(std::string_view input, std::string& output, bool lenient) {
    std::lock_guard lock(Mutex_);
    output.clear();
    if (!Valid()) return false;
    iconv(Cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    size_t in_left = input.size();
    char buffer[1024];
    while (in_left > 0) {
      char* out = buffer;
      size_t out_left = sizeof buffer;
      const size_t rc = iconv(Cd_, &in, &in_left, &out, &out_left);
      output.append(buffer, sizeof buffer - out_left);
      if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
        if (!lenient) return false;
        output += '?';
        ++in;
        --in_left;
        iconv(Cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    char* out = buffer;
    size_t out_left = sizeof buffer;
    iconv(Cd_, nullptr, nullptr, &out, &out_left);
    output.append(buffer, sizeof buffer - out_left);
    return true;
  }

 private:
  iconv_t Cd_;
  std::mutex Mutex_;
};

Converter& ToCp932Converter() {
  static Converter converter("CP932", "UTF-8");
  return converter;
}

}  // namespace

// Through the decoder's table of code points rather than iconv: converting a long story line by
// line spent most of its time in iconv's per-call setup. No byte becomes more than four bytes of
// UTF-8.
std::string ToUtf8(std::string_view cp932) {
  std::string out(4 * cp932.size(), '\0');
  char* end = out.data();
  for (std::size_t at = 0; at < cp932.size();) {
    const auto byte = static_cast<unsigned char>(cp932[at]);
    if (byte < 0x80) {
      *end++ = static_cast<char>(byte);
      ++at;
      continue;
    }
    const Cp932Char c = DecodeCp932At(cp932, at);
    if (c.CodePoint == kNotCp932) {
      *end++ = '?';
      ++at;
      continue;
    }
    end = PutUtf8(c.CodePoint, end);
    at += static_cast<std::size_t>(c.Bytes);
  }
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

bool ToCp932(std::string_view utf8, std::string& cp932) {
  return ToCp932Converter().Convert(utf8, cp932, false);
}

}  // namespace wf
