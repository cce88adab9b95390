#include "platform/sdl/wav_samples.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace wf {
namespace {

// A sound cue is seconds long; these bound what a damaged or hostile file can make the loader
// and the conversion allocate (the device bytes are six minutes of 44.1 kHz 16-bit stereo).
constexpr std::size_t kMaxWavFileBytes = 32u << 20;
constexpr std::size_t kMaxDeviceBytes = 64u << 20;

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

// The whole file; false when it cannot be read or is too large.
bool ReadWhole(const std::string& host_path, std::vector<std::uint8_t>& file) {
  SDL_RWops* wav = SDL_RWFromFile(host_path.c_str(), "rb");
  if (wav == nullptr) return false;
  const Sint64 size = SDL_RWsize(wav);
  bool read = size >= 0 && static_cast<std::uint64_t>(size) <= kMaxWavFileBytes;
  if (read) {
    file.resize(static_cast<std::size_t>(size));
    read = file.empty() || SDL_RWread(wav, file.data(), file.size(), 1) == 1;
  }
  SDL_RWclose(wav);
  return read;
}

}  // namespace

DeviceSamples ToDeviceFormat(const AudioFormat& from, const std::uint8_t* bytes, std::size_t length,
                             const AudioFormat& device) {
  if (bytes == nullptr || length == 0) return nullptr;  // a header without samples plays nothing
  SDL_AudioCVT cvt{};
  if (SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, device.format, device.channels,
                        device.freq) < 0) {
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
  const std::size_t frame_bytes = SDL_AUDIO_BITSIZE(device.format) / 8 * device.channels;
  work.resize(work.size() / frame_bytes * frame_bytes);
  return std::make_shared<std::vector<std::uint8_t>>(std::move(work));
}

DeviceSamples LoadWavInDeviceFormat(const std::string& host_path, const AudioFormat& device) {
  std::vector<std::uint8_t> file;
  if (!ReadWhole(host_path, file)) return nullptr;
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
