#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/alsa_quiet.h"
#include "platform/sdl/wav_samples.h"

namespace wf {

SdlAudio::SdlAudio(std::uint32_t rest_after_ms) : RestAfterMs_(rest_after_ms) {
  QuietAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  AudioReady_ = true;
  if (!OpenDevice()) return;
  Available_ = true;
  SpeechThread_ = std::thread(&SdlAudio::SpeechWorker, this);
}

bool SdlAudio::OpenDevice() {
  SDL_AudioSpec wanted{};
  wanted.freq = Available_ ? DeviceFreq_ : 44100;
  wanted.format = Available_ ? DeviceFormat_ : AUDIO_S16SYS;
  wanted.channels = Available_ ? DeviceChannels_ : 2;
  wanted.samples = 1024;
  wanted.callback = &SdlAudio::Mix;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // Once the format is known, SDL converts to what the device takes, so the sounds kept in the
  // device format stay right.
  Device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                Available_ ? 0 : SDL_AUDIO_ALLOW_ANY_CHANGE);
  if (Device_ == 0) return false;
  if (!Available_) {
    Silence_ = obtained.silence;
    DeviceFreq_ = obtained.freq;
    DeviceFormat_ = obtained.format;
    DeviceChannels_ = obtained.channels;
  }
  LastHeard_ = SDL_GetTicks64();
  SDL_PauseAudioDevice(Device_, 0);
  return true;
}

template <typename Change>
void SdlAudio::WithDevice(bool wake, Change&& change) {
  std::lock_guard lock(DeviceMutex_);
  if (Device_ == 0 && (!wake || !OpenDevice())) return;
  SDL_LockAudioDevice(Device_);
  change();
  SDL_UnlockAudioDevice(Device_);
}

void SdlAudio::RestIfSilent() {
  if (!Available_) return;
  std::lock_guard speech(SpeechMutex_);
  if (SpeechRequest_.has_value() || Synthesising_) return;
  std::lock_guard lock(DeviceMutex_);
  if (Device_ == 0) return;
  SDL_LockAudioDevice(Device_);
  const bool silent =
      !Cue_.Sound && !Speech_.Sound && SDL_GetTicks64() - LastHeard_ >= RestAfterMs_;
  SDL_UnlockAudioDevice(Device_);
  if (!silent) return;
  SDL_CloseAudioDevice(Device_);
  Device_ = 0;
}

bool SdlAudio::Resting() {
  std::lock_guard lock(DeviceMutex_);
  return Device_ == 0;
}

SdlAudio::~SdlAudio() {
  if (SpeechThread_.joinable()) {
    {
      std::lock_guard lock(SpeechMutex_);
      SpeechEnding_ = true;
    }
    SpeechWanted_.notify_one();
    SpeechThread_.join();
  }
  if (Device_ != 0) SDL_CloseAudioDevice(Device_);
  if (AudioReady_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::Samples SdlAudio::Converted(const std::string& host_path) {
  if (Samples kept = Cache_.Find(host_path)) return kept;
  Samples samples = LoadWavInDeviceFormat(host_path, DeviceFormat());
  if (samples) Cache_.Insert(host_path, samples, samples->size());
  return samples;
}

void SdlAudio::Play(const std::string& host_path, bool loop) {
  if (!Available_) return;
  Samples samples = Converted(host_path);
  if (!samples) return;
  WithDevice(true, [&] { Cue_ = {std::move(samples), 0, loop}; });
}

void SdlAudio::Stop() {
  if (!Available_) return;
  WithDevice(false, [&] { Cue_ = {}; });
}

void SdlAudio::Speak(std::string_view word) {
  if (!Available_) return;
  std::lock_guard lock(SpeechMutex_);
  ++SpeechRequests_;
  SpeechRequest_ = SpeakableText(word);
  WithDevice(false, [&] { Speech_ = {}; });
  SpeechWanted_.notify_one();
}

void SdlAudio::StopSpeech() {
  if (!Available_) return;
  std::lock_guard lock(SpeechMutex_);
  ++SpeechRequests_;
  SpeechRequest_.reset();
  WithDevice(false, [&] { Speech_ = {}; });
}

void SdlAudio::SpeechWorker() {
  for (;;) {
    std::string text;
    std::uint64_t request = 0;
    {
      std::unique_lock lock(SpeechMutex_);
      Synthesising_ = false;
      SpeechWanted_.wait(lock, [this] { return SpeechEnding_ || SpeechRequest_.has_value(); });
      if (SpeechEnding_) return;
      text = std::move(*SpeechRequest_);
      SpeechRequest_.reset();
      request = SpeechRequests_;
      Synthesising_ = true;
    }
    if (text.empty()) continue;
    std::shared_ptr<const SpokenWave> spoken = Spoken_.Find(text);
    if (!spoken) {
      spoken = std::make_shared<const SpokenWave>(SynthesizeWord(text));
      Spoken_.Insert(text, spoken, spoken->Samples.size() * sizeof(std::int16_t) + text.size());
    }
    const SpokenWave& wave = *spoken;
    if (wave.Samples.empty()) continue;
    Samples samples = ToDeviceFormat({AUDIO_S16SYS, 1, wave.SampleRate},
                                     reinterpret_cast<const std::uint8_t*>(wave.Samples.data()),
                                     wave.Samples.size() * sizeof(std::int16_t), DeviceFormat());
    if (!samples) continue;
    std::lock_guard lock(SpeechMutex_);
    if (request != SpeechRequests_) continue;  // a newer word or a stop came meanwhile
    WithDevice(true, [&] { Speech_ = {std::move(samples), 0, false}; });
  }
}

std::size_t SdlAudio::FrameBytes() const {
  return static_cast<std::size_t>(SDL_AUDIO_BITSIZE(DeviceFormat_) / 8) * DeviceChannels_;
}

std::uint64_t SdlAudio::FramesPlayed() {
  std::lock_guard lock(DeviceMutex_);
  if (Device_ == 0) return FramesPlayed_;
  SDL_LockAudioDevice(Device_);
  const std::uint64_t frames = FramesPlayed_;
  SDL_UnlockAudioDevice(Device_);
  return frames;
}

std::size_t SdlAudio::SpeechFramesPlayed() {
  std::size_t frames = 0;
  WithDevice(false, [&] { frames = Speech_.Sound ? Speech_.Position / FrameBytes() : 0; });
  return frames;
}

bool SdlAudio::SpeechSettled() {
  if (!Available_) return true;
  std::lock_guard lock(SpeechMutex_);
  bool playing = false;
  WithDevice(false, [&] { playing = Speech_.Sound != nullptr; });
  return !SpeechRequest_.has_value() && !Synthesising_ && !playing;
}

void SdlAudio::Channel::MixInto(std::uint8_t* stream, std::size_t length, std::uint16_t format) {
  std::size_t filled = 0;
  while (filled < length && Sound && !Sound->empty()) {
    const std::size_t count = std::min(length - filled, Sound->size() - Position);
    SDL_MixAudioFormat(stream + filled, Sound->data() + Position, format,
                       static_cast<Uint32>(count), SDL_MIX_MAXVOLUME);
    filled += count;
    Position += count;
    if (Position >= Sound->size()) {
      Position = 0;
      if (!Loop) Sound.reset();
    }
  }
}

void SdlAudio::Mix(void* self_pointer, std::uint8_t* stream, int length) {
  auto* self = static_cast<SdlAudio*>(self_pointer);
  const std::size_t wanted = static_cast<std::size_t>(length);
  std::memset(stream, self->Silence_, wanted);
  if (self->Cue_.Sound || self->Speech_.Sound) self->LastHeard_ = SDL_GetTicks64();
  self->Cue_.MixInto(stream, wanted, self->DeviceFormat_);
  self->Speech_.MixInto(stream, wanted, self->DeviceFormat_);
  self->FramesPlayed_ += wanted / self->FrameBytes();
}

}  // namespace wf
