// The one place where the game's code page 932 text meets the host's UTF-8 (game paths become
// host file names in file_layout.cpp).
#include <iconv.h>

#include <cerrno>
#include <mutex>

#include "platform/platform.h"

namespace wf {
namespace {

// iconv descriptors are reused; each conversion is short, so a lock is cheaper than opening one.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (Valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as it can; on an invalid sequence either substitutes "?" and skips one
  // byte (lenient) or fails.
  bool Convert(std::string_view input, std::string& output, bool lenient) {
    std::lock_guard lock(mutex_);
    output.clear();
    if (!Valid()) return false;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    size_t in_left = input.size();
    char buffer[1024];
    while (in_left > 0) {
      char* out = buffer;
      size_t out_left = sizeof buffer;
      const size_t rc = iconv(cd_, &in, &in_left, &out, &out_left);
      output.append(buffer, sizeof buffer - out_left);
      if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
        if (!lenient) return false;
        output += '?';
        ++in;
        --in_left;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    char* out = buffer;
    size_t out_left = sizeof buffer;
    iconv(cd_, nullptr, nullptr, &out, &out_left);
    output.append(buffer, sizeof buffer - out_left);
    return true;
  }

 private:
  iconv_t cd_;
  std::mutex mutex_;
};

Converter& ToUtf8Converter() {
  static Converter converter("UTF-8", "CP932");
  return converter;
}

Converter& ToCp932Converter() {
  static Converter converter("CP932", "UTF-8");
  return converter;
}

}  // namespace

std::string ToUtf8(std::string_view cp932) {
  std::string out;
  ToUtf8Converter().Convert(cp932, out, true);
  return out;
}

bool ToCp932(std::string_view utf8, std::string& cp932) {
  return ToCp932Converter().Convert(utf8, cp932, false);
}

}  // namespace wf
