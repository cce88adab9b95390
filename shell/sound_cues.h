// Short sound effects, played asynchronously by file name; one sound at a time.
#pragma once

#include <string_view>

namespace wf {

class SoundCues {
 public:
  static void PlayWave(std::string_view file_name, bool loop);
  static void StopWave();
};

}  // namespace wf
