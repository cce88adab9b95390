/*
 * Reads a WAVE file's format fields from its bytes and names the first problem it finds. It stops
 * early at a bad header, a size mismatch or a chunk that runs past the end. Missing chunks,
 * non-PCM data and empty data are judged after the walk.
 */
#include "tests/content/wav_file.h"

namespace wf::test {
namespace {

// Assembles size little-endian bytes from the highest address down, so 10 00 reads as 16.
std::uint32_t Le(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

}  // namespace

WavFormat ReadWavFormat(std::string_view bytes) {
  WavFormat wav;
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    wav.Problem = "not a RIFF/WAVE file";
    return wav;
  }
  // The RIFF size excludes the 8-byte "RIFF" and size header, so it must equal the file size minus
  // 8.
  if (Le(bytes, 4, 4) + 8 != bytes.size()) {
    wav.Problem = "RIFF size does not match the file size";
    return wav;
  }
  bool have_format = false;
  bool have_data = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t size = Le(bytes, at + 4, 4);
    if (at + 8 + size > bytes.size()) {
      wav.Problem = "chunk " + std::string(id) + " runs past the end of the file";
      return wav;
    }
    if (id == "fmt " && size >= 16) {
      wav.FormatTag = static_cast<int>(Le(bytes, at + 8, 2));
      wav.Channels = static_cast<int>(Le(bytes, at + 10, 2));
      wav.SampleRate = static_cast<int>(Le(bytes, at + 12, 4));
      wav.BitsPerSample = static_cast<int>(Le(bytes, at + 22, 2));
      const std::uint32_t block_align = Le(bytes, at + 20, 2);
      // For example, 2 channels of 16 bits need a block of 4 bytes.
      if (block_align != static_cast<std::uint32_t>(wav.Channels * wav.BitsPerSample / 8)) {
        wav.Problem = "block alignment does not match channels and sample size";
        return wav;
      }
      have_format = true;
    } else if (id == "data") {
      wav.DataBytes = size;
      have_data = true;
    }
    // Each odd-sized chunk is followed by a pad byte.
    at += 8 + size + (size & 1);
  }
  if (!have_format || !have_data) {
    wav.Problem = have_format ? "no data chunk" : "no fmt chunk";
  } else if (wav.FormatTag != 1) {
    wav.Problem = "not PCM";
  } else if (wav.DataBytes == 0) {
    wav.Problem = "no samples";
  }
  return wav;
}

}  // namespace wf::test
