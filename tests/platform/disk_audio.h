// SDL's "disk" audio driver writes everything played to a file, which the tests read back:
// wave files of one repeated sample value, and the played samples.
#pragma once

#include <chrono>
#include <thread>

#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/test_support.h"

namespace wf::test {

// 16-bit stereo samples at 44100 Hz, every sample the same value.
inline void WriteWave(const std::filesystem::path& path, std::int16_t value, int frames) {
  std::string data;
  for (int i = 0; i < frames * 2; ++i) data.append(reinterpret_cast<const char*>(&value), 2);
  std::string file = "RIFF";
  const auto put32 = [&](std::uint32_t v) { file.append(reinterpret_cast<const char*>(&v), 4); };
  const auto put16 = [&](std::uint16_t v) { file.append(reinterpret_cast<const char*>(&v), 2); };
  put32(36 + static_cast<std::uint32_t>(data.size()));
  file += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(2);
  put32(44100);
  put32(44100 * 4);
  put16(4);
  put16(16);
  file += "data";
  put32(static_cast<std::uint32_t>(data.size()));
  WriteFile(path, file + data);
}

// The samples the disk driver wrote, as the values of the left channel.
inline std::vector<std::int16_t> Played(const std::filesystem::path& path) {
  const std::string raw = ReadFile(path);
  std::vector<std::int16_t> left;
  for (std::size_t at = 0; at + 4 <= raw.size(); at += 4) {
    std::int16_t sample;
    std::memcpy(&sample, raw.data() + at, 2);
    left.push_back(sample);
  }
  return left;
}

inline std::size_t CountOf(const std::vector<std::int16_t>& samples, std::int16_t value) {
  return static_cast<std::size_t>(std::count(samples.begin(), samples.end(), value));
}

// The samples from the first to the last one that is not silent; empty when all are silent.
inline std::vector<std::int16_t> Sounding(const std::vector<std::int16_t>& samples) {
  const auto first = std::find_if(samples.begin(), samples.end(), [](auto s) { return s != 0; });
  const auto last =
      std::find_if(samples.rbegin(), samples.rend(), [](auto s) { return s != 0; }).base();
  if (first >= last) return {};
  return {first, last};
}

// The sounding parts of the samples: runs that start and end with a sample that is not silent,
// split where at least min_gap silent samples follow each other.
inline std::vector<std::vector<std::int16_t>> SoundingParts(
    const std::vector<std::int16_t>& samples, std::size_t min_gap) {
  std::vector<std::vector<std::int16_t>> parts;
  std::size_t start = 0;
  std::size_t silent = 0;
  bool in_part = false;
  for (std::size_t i = 0; i <= samples.size(); ++i) {
    const bool sounding = i < samples.size() && samples[i] != 0;
    if (sounding && !in_part) {
      start = i;
      in_part = true;
    }
    silent = sounding ? 0 : silent + 1;
    if (in_part && (silent == min_gap || i == samples.size())) {
      const std::size_t end = i + 1 - silent;
      parts.emplace_back(samples.begin() + static_cast<std::ptrdiff_t>(start),
                         samples.begin() + static_cast<std::ptrdiff_t>(end));
      in_part = false;
    }
  }
  return parts;
}

// Waits on the device, which plays at its own pace whatever the machine's load.
template <typename Condition>
void WaitFor(Condition condition) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    ASSERT_LT(std::chrono::steady_clock::now(), give_up) << "the audio device stalled";
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Until the device has played this many more frames (44100 a second).
inline void WaitForFrames(SdlAudio& audio, std::uint64_t frames) {
  const std::uint64_t from = audio.FramesPlayed();
  WaitFor([&] { return audio.FramesPlayed() >= from + frames; });
}

// Every test case in its own directory with the disk driver writing to played.raw there.
class RealAudio : public ::testing::Test {
 protected:
  RealAudio() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", PlayedPath().c_str(), 1);
  }
  ~RealAudio() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
  std::filesystem::path PlayedPath() const { return Dir_.Path() / "played.raw"; }
  std::vector<std::int16_t> PlayedSamples() const { return Played(PlayedPath()); }

  TempWorkDir Dir_;
};

}  // namespace wf::test
