#include "shell/kiln_wave.h"

#include "platform/platform.h"

namespace wf {

void TKilnWave::PlayWave(std::string_view file_name, bool loop) {
  Host().PlayWave(file_name, loop);
}

void TKilnWave::StopWave() {
  Host().StopWave();
}

}  // namespace wf
