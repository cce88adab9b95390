// The settings parser on any bytes: every value it gives is one the game can use, and what it
// gives survives being written and read again.
#include <cstdlib>
#include <string_view>

#include "shell/settings.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const wf::Settings settings =
      wf::ParseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  Require(settings.Scale >= 0 && settings.Scale <= wf::kMaxSettingsScale);
  const wf::Settings again = wf::ParseSettings(wf::FormatSettings(settings));
  Require(again.Scale == settings.Scale && again.Fullscreen == settings.Fullscreen &&
          again.Speech == settings.Speech);
  return 0;
}
