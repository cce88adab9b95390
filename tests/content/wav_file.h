// A small reader of RIFF/WAVE headers, enough to check the game's sound files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wf::test {

struct WavFormat {
  std::string problem;  // empty when the file is a PCM WAVE file with sample data
  int format_tag = 0;
  int channels = 0;
  int sample_rate = 0;
  int bits_per_sample = 0;
  std::uint32_t data_bytes = 0;

  double Seconds() const {
    const int frame_bytes = channels * bits_per_sample / 8;
    return frame_bytes > 0 && sample_rate > 0
               ? static_cast<double>(data_bytes) / frame_bytes / sample_rate
               : 0.0;
  }
};

// Walks the chunks of a whole WAVE file held in memory.
WavFormat ReadWavFormat(std::string_view bytes);

}  // namespace wf::test
