// The page ships the fonts the screens use at fixed paths of its file system.
#include <string_view>

#include "platform/common/font_files.h"

namespace wf {

std::string FontFileForFamily(const std::string& family) {
  constexpr std::string_view kMincho = "IPAMincho";
  // Every other name gets the Gothic, as a system without the named font would choose.
  return family == kMincho ? "/wordfell/fonts/ipam.ttf" : "/wordfell/fonts/ipag.ttf";
}

}  // namespace wf
