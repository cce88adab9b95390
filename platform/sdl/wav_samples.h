// Sounds turned into the audio device's sample format: WAV files through SDL's loader, and
// samples in any format SDL converts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wf {

// An SDL audio format (AUDIO_S16SYS and the like), its channel count and its frequency.
struct AudioFormat {
  std::uint16_t Format = 0;
  std::uint8_t Channels = 0;
  int Freq = 0;
};

using DeviceSamples = std::shared_ptr<const std::vector<std::uint8_t>>;

// The bytes, samples in the format from, as bytes in the device format, cut to whole frames;
// null when there are no bytes, SDL cannot convert them, or the conversion would need more
// than 24 MiB.
DeviceSamples ToDeviceFormat(const AudioFormat& from, const std::uint8_t* bytes, std::size_t length,
                             const AudioFormat& device);
// The WAV file at the host path in the device format; null when it is not a regular file of
// the game's folders of at most 4 MiB (see ReadGameFile), or when WavInDeviceFormat gives null.
DeviceSamples LoadWavInDeviceFormat(const std::string& host_path, const AudioFormat& device);
// A WAV file's bytes in the device format; null when SDL cannot read them as a WAV file or
// ToDeviceFormat gives null. A chunk that claims more bytes than the file holds costs no more
// memory than the file.
DeviceSamples WavInDeviceFormat(std::vector<std::uint8_t> file, const AudioFormat& device);

}  // namespace wf
