// WAV files through the audio device's loader: SDL's WAV parser on the input's bytes and the
// conversion to one of several device formats. Whatever the file holds, the result is null or
// whole frames of the device format, and memory stays bounded.
//
// Input: a byte choosing the device format, then the file.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sdl/wav_samples.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Formats an audio device may give instead of the 44.1 kHz 16-bit stereo the game asks for.
constexpr std::array<wf::AudioFormat, 6> kDeviceFormats = {{
    {AUDIO_S16SYS, 2, 44100},
    {AUDIO_F32SYS, 2, 48000},
    {AUDIO_S16SYS, 1, 22050},
    {AUDIO_U8, 1, 11025},
    {AUDIO_S32SYS, 6, 96000},
    {AUDIO_S16MSB, 4, 8000},
}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const wf::AudioFormat& device = kDeviceFormats[data[0] % kDeviceFormats.size()];
  const wf::DeviceSamples samples =
      wf::WavInDeviceFormat(std::vector<std::uint8_t>(data + 1, data + size), device);
  if (!samples) return 0;
  const std::size_t frame_bytes = SDL_AUDIO_BITSIZE(device.Format) / 8 * device.Channels;
  Require(samples->size() % frame_bytes == 0);
  return 0;
}
