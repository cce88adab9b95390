// Speech: the CPU one word's synthesis costs, and the time from asking for a word (as a
// question appears) to its first audible sample leaving the mixer, for a word heard for the
// first time and for one already kept. SDL's disk audio driver stands in for the device: it
// takes 1024-frame buffers at the real pace, as a sound card does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/word_synthesizer.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Thirty words of the game's levels, none repeated.
const char* const kWords[] = {
    "abandon",  "ambush",  "thread",  "wail",    "reel",     "leap",     "raid",    "comfortable",
    "vivid",    "through", "sheep",   "right",   "berry",    "thorough", "anxious", "psychology",
    "harvest",  "glimpse", "tremble", "fortune", "shallow",  "venture",  "whisper", "negotiate",
    "abundant", "cling",   "dwell",   "fragile", "luminous", "sincere"};
constexpr int kWordCount = sizeof kWords / sizeof kWords[0];

void BM_SynthesizeWord(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    wf::SpokenWave wave = wf::SynthesizeWord(kWords[i++ % kWordCount]);
    benchmark::DoNotOptimize(wave.Samples.data());
  }
}
BENCHMARK(BM_SynthesizeWord)->Unit(benchmark::kMillisecond);

// The disk driver's output file, read as it grows.
class DiskDevice {
 public:
  DiskDevice() : Path_(std::filesystem::temp_directory_path() / "wordfell-speech-bench.raw") {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", Path_.c_str(), 1);
  }
  ~DiskDevice() {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::error_code ignored;
    std::filesystem::remove(Path_, ignored);
  }
  std::uintmax_t Size() const {
    std::error_code ignored;
    const std::uintmax_t size = std::filesystem::file_size(Path_, ignored);
    return size == static_cast<std::uintmax_t>(-1) ? 0 : size;
  }
  // Waits until a sample that is not silent is written after the offset; false after 2 s.
  bool WaitForSound(std::uintmax_t offset) const {
    const auto give_up = Clock::now() + 2s;
    while (Clock::now() < give_up) {
      std::ifstream in(Path_, std::ios::binary);
      in.seekg(static_cast<std::streamoff>(offset));
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (char byte : bytes) {
        if (byte != 0) return true;
      }
      std::this_thread::sleep_for(200us);
    }
    return false;
  }

 private:
  std::filesystem::path Path_;
};

// Seconds from the request to the first audible sample written by the device.
double TimeToFirstSample(wf::SdlAudio& audio, const DiskDevice& device, const char* word) {
  const std::uintmax_t offset = device.Size();
  const auto start = Clock::now();
  audio.Speak(word);
  if (!device.WaitForSound(offset)) return 10.0;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_WordToFirstSample_NewWord(benchmark::State& state) {
  DiskDevice device;
  wf::SdlAudio audio;
  int i = 0;
  for (auto _ : state) {
    // A word this SdlAudio has not spoken: synthesised now.
    state.SetIterationTime(TimeToFirstSample(audio, device, kWords[i++ % kWordCount]));
    audio.StopSpeech();
    std::this_thread::sleep_for(50ms);
  }
}
BENCHMARK(BM_WordToFirstSample_NewWord)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

void BM_WordToFirstSample_KeptWord(benchmark::State& state) {
  DiskDevice device;
  wf::SdlAudio audio;
  audio.Speak("thread");
  std::this_thread::sleep_for(100ms);
  for (auto _ : state) {
    audio.StopSpeech();
    std::this_thread::sleep_for(50ms);
    state.SetIterationTime(TimeToFirstSample(audio, device, "thread"));
  }
}
BENCHMARK(BM_WordToFirstSample_KeptWord)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

}  // namespace
