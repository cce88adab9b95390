// A small reader of RIFF/WAVE headers, enough to check the game's sound files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wf::test {

struct WavFormat {
  std::string Problem;  // empty when the file is a PCM WAVE file with sample data
  int FormatTag = 0;
  int Channels = 0;
  int SampleRate = 0;
  int BitsPerSample = 0;
  std::uint32_t DataBytes = 0;

  double Seconds() const {
    const int frame_bytes = Channels * BitsPerSample / 8;
    return frame_bytes > 0 && SampleRate > 0
               ? static_cast<double>(DataBytes) / frame_bytes / SampleRate
               : 0.0;
  }
};

// Walks the chunks of a whole WAVE file held in memory.
WavFormat ReadWavFormat(std::string_view bytes);

}  // namespace wf::test
