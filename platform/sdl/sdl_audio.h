// One sound at a time on the default audio device. Without a device everything is silent.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wf {

class SdlAudio {
 public:
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Replaces the sound playing with the file (a host path), from its start. A file that cannot
  // be read or converted is ignored.
  void Play(const std::string& host_path, bool loop);
  void Stop();

 private:
  static void Mix(void* self, std::uint8_t* stream, int length);
  const std::vector<std::uint8_t>* Converted(const std::string& host_path);

  bool audio_ready_ = false;
  std::uint32_t device_ = 0;
  int silence_ = 0;
  int frame_bytes_ = 1;
  int device_freq_ = 0;
  std::uint16_t device_format_ = 0;
  std::uint8_t device_channels_ = 0;
  // Sounds converted to the device format, kept for the run (the cues are few and short).
  std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>> cache_;
  // Shared with the audio callback; changed only with the device locked.
  std::shared_ptr<const std::vector<std::uint8_t>> playing_;
  std::size_t position_ = 0;
  bool loop_ = false;
};

}  // namespace wf
