#include "platform/sdl/wav_samples.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/common/safe_file.h"

namespace wf {
namespace {

// A sound cue is seconds long; these bound what a damaged or hostile file can make the loader
// and the conversion allocate (the device bytes are over two minutes of 44.1 kHz 16-bit
// stereo), together well under 64 MB even for a compressed WAV that SDL expands.
constexpr std::size_t kMaxWavFileBytes = 4u << 20;
constexpr std::size_t kMaxDeviceBytes = 24u << 20;

std::uint32_t LittleEndian32(const std::uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// SDL's loader allocates what a chunk header claims before it reads; a chunk that claims more
// than the file holds is cut to what it holds (a cut file plays what it has, as SDL plays
// truncated files). SDL also reads a file that starts with "WAVE", without the RIFF header.
void CutChunksToTheFile(std::vector<std::uint8_t>& file) {
  std::size_t at = 0;
  if (file.size() >= 12 && std::memcmp(file.data(), "RIFF", 4) == 0) {
    at = 12;
  } else if (file.size() >= 4 && std::memcmp(file.data(), "WAVE", 4) == 0) {
    at = 4;
  } else {
    return;
  }
  while (at + 8 <= file.size()) {
    const std::uint32_t length = LittleEndian32(&file[at + 4]);
    const std::size_t room = file.size() - at - 8;
    if (length > room) {
      for (int i = 0; i < 4; ++i) file[at + 4 + i] = static_cast<std::uint8_t>(room >> (8 * i));
      return;
    }
    at += 8 + static_cast<std::size_t>(length) + (length & 1);
  }
}

}  // namespace

DeviceSamples ToDeviceFormat(const AudioFormat& from, const std::uint8_t* bytes, std::size_t length,
                             const AudioFormat& device) {
  if (bytes == nullptr || length == 0) return nullptr;  // a header without samples plays nothing
  SDL_AudioCVT cvt{};
  if (SDL_BuildAudioCVT(&cvt, from.Format, from.Channels, from.Freq, device.Format, device.Channels,
                        device.Freq) < 0) {
    return nullptr;
  }
  const auto growth = static_cast<std::size_t>(std::max(cvt.len_mult, 1));
  if (length > kMaxDeviceBytes / growth) return nullptr;  // minutes of sound at a low rate
  std::vector<std::uint8_t> work(length * growth);
  std::memcpy(work.data(), bytes, length);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) return nullptr;
  work.resize(cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length);
  const std::size_t frame_bytes = SDL_AUDIO_BITSIZE(device.Format) / 8 * device.Channels;
  work.resize(work.size() / frame_bytes * frame_bytes);
  return std::make_shared<std::vector<std::uint8_t>>(std::move(work));
}

DeviceSamples LoadWavInDeviceFormat(const std::string& host_path, const AudioFormat& device) {
  std::vector<std::uint8_t> file;
  if (ReadGameFile(host_path, kMaxWavFileBytes, file) != FileReadStatus::kRead) return nullptr;
  return WavInDeviceFormat(std::move(file), device);
}

DeviceSamples WavInDeviceFormat(std::vector<std::uint8_t> file, const AudioFormat& device) {
  if (file.empty() || file.size() > kMaxWavFileBytes) return nullptr;
  CutChunksToTheFile(file);
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* memory = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (SDL_LoadWAV_RW(memory, 1, &spec, &buffer, &length) == nullptr) return nullptr;
  DeviceSamples samples =
      ToDeviceFormat({spec.format, spec.channels, spec.freq}, buffer, length, device);
  SDL_FreeWAV(buffer);
  return samples;
}

}  // namespace wf
