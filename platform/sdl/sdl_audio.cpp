#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/alsa_quiet.h"
#include "platform/sdl/wav_samples.h"

namespace wf {

SdlAudio::SdlAudio() {
  QuietAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  AudioReady_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = &SdlAudio::Mix;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  Device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (Device_ == 0) return;
  Silence_ = obtained.silence;
  DeviceFreq_ = obtained.freq;
  DeviceFormat_ = obtained.format;
  DeviceChannels_ = obtained.channels;
  SpeechThread_ = std::thread(&SdlAudio::SpeechWorker, this);
  SDL_PauseAudioDevice(Device_, 0);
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
  if (Device_ == 0) return;
  Samples samples = Converted(host_path);
  if (!samples) return;
  SDL_LockAudioDevice(Device_);
  Cue_ = {std::move(samples), 0, loop};
  SDL_UnlockAudioDevice(Device_);
}

void SdlAudio::Stop() {
  if (Device_ == 0) return;
  SDL_LockAudioDevice(Device_);
  Cue_ = {};
  SDL_UnlockAudioDevice(Device_);
}

void SdlAudio::Speak(std::string_view word) {
  if (Device_ == 0) return;
  std::lock_guard lock(SpeechMutex_);
  ++SpeechRequests_;
  SpeechRequest_ = SpeakableText(word);
  SDL_LockAudioDevice(Device_);
  Speech_ = {};
  SDL_UnlockAudioDevice(Device_);
  SpeechWanted_.notify_one();
}

void SdlAudio::StopSpeech() {
  if (Device_ == 0) return;
  std::lock_guard lock(SpeechMutex_);
  ++SpeechRequests_;
  SpeechRequest_.reset();
  SDL_LockAudioDevice(Device_);
  Speech_ = {};
  SDL_UnlockAudioDevice(Device_);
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
    SDL_LockAudioDevice(Device_);
    Speech_ = {std::move(samples), 0, false};
    SDL_UnlockAudioDevice(Device_);
  }
}

std::size_t SdlAudio::FrameBytes() const {
  return static_cast<std::size_t>(SDL_AUDIO_BITSIZE(DeviceFormat_) / 8) * DeviceChannels_;
}

std::uint64_t SdlAudio::FramesPlayed() {
  if (Device_ == 0) return 0;
  SDL_LockAudioDevice(Device_);
  const std::uint64_t frames = FramesPlayed_;
  SDL_UnlockAudioDevice(Device_);
  return frames;
}

std::size_t SdlAudio::SpeechFramesPlayed() {
  if (Device_ == 0) return 0;
  SDL_LockAudioDevice(Device_);
  const std::size_t frames = Speech_.Sound ? Speech_.Position / FrameBytes() : 0;
  SDL_UnlockAudioDevice(Device_);
  return frames;
}

bool SdlAudio::SpeechSettled() {
  if (Device_ == 0) return true;
  std::lock_guard lock(SpeechMutex_);
  SDL_LockAudioDevice(Device_);
  const bool playing = Speech_.Sound != nullptr;
  SDL_UnlockAudioDevice(Device_);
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
  self->Cue_.MixInto(stream, wanted, self->DeviceFormat_);
  self->Speech_.MixInto(stream, wanted, self->DeviceFormat_);
  self->FramesPlayed_ += wanted / self->FrameBytes();
}

}  // namespace wf
