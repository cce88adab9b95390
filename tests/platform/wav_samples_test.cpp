// WAV files in the audio device's format: ordinary files convert to whole device frames, and
// damaged ones (a chunk claiming more than the file holds, minutes of sound at a very low rate)
// are read without allocating what they claim. The memory cases run in a child process with a
// limited address space, where an allocation of what the file claims fails.
#include "platform/sdl/wav_samples.h"

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/common/test_support.h"

namespace wf::test {
namespace {

constexpr AudioFormat kDevice{0x8010, 2, 44100};  // SDL's AUDIO_S16LSB, stereo, 44.1 kHz

void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A PCM WAV file of the given samples.
std::string PcmWav(int channels, int rate, int bits, const std::string& samples) {
  std::string fmt;
  PutLittleEndian(fmt, 1, 2);
  PutLittleEndian(fmt, static_cast<std::uint32_t>(channels), 2);
  PutLittleEndian(fmt, static_cast<std::uint32_t>(rate), 4);
  PutLittleEndian(fmt, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
  PutLittleEndian(fmt, static_cast<std::uint32_t>(channels * bits / 8), 2);
  PutLittleEndian(fmt, static_cast<std::uint32_t>(bits), 2);
  std::string body = "WAVEfmt ";
  PutLittleEndian(body, static_cast<std::uint32_t>(fmt.size()), 4);
  body += fmt + "data";
  PutLittleEndian(body, static_cast<std::uint32_t>(samples.size()), 4);
  body += samples;
  std::string file = "RIFF";
  PutLittleEndian(file, static_cast<std::uint32_t>(body.size()), 4);
  return file + body;
}

std::string Ramp(std::size_t bytes) {
  std::string samples(bytes, '\0');
  for (std::size_t i = 0; i < bytes; ++i) samples[i] = static_cast<char>(i * 7);
  return samples;
}

DeviceSamples Load(const std::string& file) {
  return WavInDeviceFormat(std::vector<std::uint8_t>(file.begin(), file.end()), kDevice);
}

// Leaves the child half a gibibyte of address space beyond what it maps already.
void LimitAddressSpace() {
  std::ifstream status("/proc/self/status");
  std::string line;
  rlim_t mapped = 0;
  while (std::getline(status, line)) {
    if (line.rfind("VmSize:", 0) == 0) mapped = std::strtoull(line.c_str() + 7, nullptr, 10) * 1024;
  }
  const rlimit limit{mapped + (512u << 20), mapped + (512u << 20)};
  if (mapped == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
}

class WavSamplesTest : public HeadlessTest {};

TEST_F(WavSamplesTest, OrdinaryFilesBecomeWholeDeviceFrames) {
  const std::string ramp = Ramp(400);
  const DeviceSamples same = Load(PcmWav(2, 44100, 16, ramp));
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(*same, std::vector<std::uint8_t>(ramp.begin(), ramp.end()));

  const DeviceSamples converted = Load(PcmWav(1, 11025, 8, Ramp(1000)));
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(converted->size() % 4, 0u);
  EXPECT_GT(converted->size(), 1000u * 4 * 4 * 9 / 10);
  EXPECT_LT(converted->size(), 1000u * 4 * 4 * 11 / 10);

  EXPECT_EQ(Load(PcmWav(1, 22050, 16, "")), nullptr);  // the header alone
  EXPECT_EQ(Load(std::string("RIFF\x04\0\0\0WAVE", 12)), nullptr);
  EXPECT_EQ(Load(""), nullptr);

  WriteFile("cue.wav", PcmWav(2, 44100, 16, Ramp(400)));
  const DeviceSamples from_file = LoadWavInDeviceFormat("cue.wav", kDevice);
  ASSERT_NE(from_file, nullptr);
  EXPECT_EQ(*from_file, *same);
  EXPECT_EQ(LoadWavInDeviceFormat("missing.wav", kDevice), nullptr);
}

TEST_F(WavSamplesTest, ChunkClaimingMoreThanTheFileHoldsCostsOnlyTheFile) {
  // With and without the RIFF header, which SDL reads either way.
  const std::string whole = PcmWav(2, 44100, 16, Ramp(400));
  const DeviceSamples expected = Load(whole);
  ASSERT_NE(expected, nullptr);
  for (const std::string& file : {whole, whole.substr(8)}) {
    ASSERT_NE(Load(file), nullptr);
    for (const std::uint32_t claimed : {0x00AF4652u, 0x10000000u, 0xFFF70040u, 0xFFFFFFFFu}) {
      std::string claiming = file;
      const std::size_t length_at = claiming.find("data") + 4;
      claiming.replace(length_at, 4, std::string(reinterpret_cast<const char*>(&claimed), 4));
      EXPECT_EXIT(
          {
            LimitAddressSpace();
            const DeviceSamples samples = Load(claiming);
            std::_Exit(samples && *samples == *expected ? 0 : 1);
          },
          ::testing::ExitedWithCode(0), "")
          << file.substr(0, 4) << " " << std::hex << claimed;
    }
  }
}

TEST_F(WavSamplesTest, HoursOfSoundAtAVeryLowRateAreRefused) {
  // 20000 samples at 2 Hz would grow to gigabytes at 44.1 kHz; at 8 kHz they convert.
  EXPECT_EXIT(
      {
        LimitAddressSpace();
        std::_Exit(Load(PcmWav(1, 2, 8, Ramp(20000))) == nullptr ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_NE(Load(PcmWav(1, 8000, 8, Ramp(20000))), nullptr);
}

}  // namespace
}  // namespace wf::test
