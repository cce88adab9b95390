#include "shell/sound_cues.h"

#include "platform/platform.h"

namespace wf {

void SoundCues::PlayWave(std::string_view file_name, bool loop) {
  Host().PlayWave(file_name, loop);
}

void SoundCues::StopWave() {
  Host().StopWave();
}

}  // namespace wf
