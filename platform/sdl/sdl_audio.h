// The default audio device with two channels mixed together: the sound cues, one at a time,
// and a spoken word, synthesised on a worker thread. Without a device everything is silent.
// The device rests (is closed, and its thread with it) once nothing has been heard for a while,
// and opens again in the same format for the next sound: an open device wakes dozens of times a
// second even when it plays silence.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/sdl/byte_budget_cache.h"
#include "platform/sdl/wav_samples.h"
#include "platform/sdl/word_synthesizer.h"

namespace wf {

class SdlAudio {
 public:
  static constexpr std::uint32_t kRestAfterMs = 3000;

  explicit SdlAudio(std::uint32_t rest_after_ms = kRestAfterMs);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Replaces the cue playing with the file (a host path), from its start. A file that cannot
  // be read or converted is ignored. The spoken word goes on.
  void Play(const std::string& host_path, bool loop);
  void Stop();

  // Ends the word being spoken and speaks this one (code page 932) as soon as it is
  // synthesised; returns at once. A word spoken again is taken from the words kept.
  void Speak(std::string_view word);
  void StopSpeech();

  // What has been heard so far, for callers that wait on the sound rather than on the clock:
  // the frames given to the device since it opened, the frames of the word being spoken that
  // were played (0 while no word plays), and whether every speech request was dealt with and
  // no word plays.
  std::uint64_t FramesPlayed();
  std::size_t SpeechFramesPlayed();
  bool SpeechSettled();

  // Closes the device when no cue plays, no word is spoken or on its way, and nothing was heard
  // for the rest time. For the window's loop to call while it waits; cheap when there is
  // nothing to do.
  void RestIfSilent();
  bool Resting();

 private:
  using Samples = DeviceSamples;
  // One sound being played from a position.
  struct Channel {
    Samples Sound;
    std::size_t Position = 0;
    bool Loop = false;
    // Adds the next bytes of the sound to the stream and moves on; a sound that ends without
    // loop is let go.
    void MixInto(std::uint8_t* stream, std::size_t length, std::uint16_t format);
  };

  static void Mix(void* self, std::uint8_t* stream, int length);
  // Opens the device, in the format of its first opening after that; false when it cannot.
  bool OpenDevice();
  // Runs change with the device locked, the device opened first when it rests and wake is
  // set; without wake a resting device (whose channels are empty) is left as it is.
  template <typename Change>
  void WithDevice(bool wake, Change&& change);
  Samples Converted(const std::string& host_path);
  AudioFormat DeviceFormat() const { return {DeviceFormat_, DeviceChannels_, DeviceFreq_}; }
  // Bytes of one sample frame in the device format.
  std::size_t FrameBytes() const;
  void SpeechWorker();

  bool AudioReady_ = false;
  bool Available_ = false;  // the device opened once
  std::uint32_t RestAfterMs_;
  // Guards Device_, which is 0 while the device rests; taken before the device's own lock.
  std::mutex DeviceMutex_;
  std::uint32_t Device_ = 0;
  int Silence_ = 0;
  int DeviceFreq_ = 0;
  std::uint16_t DeviceFormat_ = 0;
  std::uint8_t DeviceChannels_ = 0;
  // Sounds converted to the device format, the most recently played within a budget (the
  // shipped cues take well under a tenth of it).
  static constexpr std::size_t kCueCacheBytes = 32u << 20;
  ByteBudgetCache<std::vector<std::uint8_t>> Cache_{kCueCacheBytes};
  // Shared with the audio callback; changed only with the device locked.
  Channel Cue_;
  Channel Speech_;
  std::uint64_t FramesPlayed_ = 0;
  std::uint64_t LastHeard_ = 0;  // SDL ticks of the last callback with a sound to play

  // The word to speak next and the count of speech requests so far, guarded by SpeechMutex_.
  // A synthesised word is played only when no request came after its own.
  std::mutex SpeechMutex_;
  std::condition_variable SpeechWanted_;
  std::optional<std::string> SpeechRequest_;
  std::uint64_t SpeechRequests_ = 0;
  bool SpeechEnding_ = false;
  bool Synthesising_ = false;
  // The worker's own: words as Flite gave them (16 kHz mono, a few times smaller than in the
  // device format), by their speakable text, the most recently spoken within a budget of some
  // hundreds of words.
  static constexpr std::size_t kSpokenCacheBytes = 8u << 20;
  ByteBudgetCache<SpokenWave> Spoken_{kSpokenCacheBytes};
  std::thread SpeechThread_;
};

}  // namespace wf
