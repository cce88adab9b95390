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
  audio_ready_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = &SdlAudio::Mix;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) return;
  silence_ = obtained.silence;
  device_freq_ = obtained.freq;
  device_format_ = obtained.format;
  device_channels_ = obtained.channels;
  speech_thread_ = std::thread(&SdlAudio::SpeechWorker, this);
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (speech_thread_.joinable()) {
    {
      std::lock_guard lock(speech_mutex_);
      speech_ending_ = true;
    }
    speech_wanted_.notify_one();
    speech_thread_.join();
  }
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audio_ready_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::Samples SdlAudio::Converted(const std::string& host_path) {
  if (Samples kept = cache_.Find(host_path)) return kept;
  Samples samples = LoadWavInDeviceFormat(host_path, DeviceFormat());
  if (samples) cache_.Insert(host_path, samples, samples->size());
  return samples;
}

void SdlAudio::Play(const std::string& host_path, bool loop) {
  if (device_ == 0) return;
  Samples samples = Converted(host_path);
  if (!samples) return;
  SDL_LockAudioDevice(device_);
  cue_ = {std::move(samples), 0, loop};
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::Stop() {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  cue_ = {};
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::Speak(std::string_view word) {
  if (device_ == 0) return;
  std::lock_guard lock(speech_mutex_);
  ++speech_requests_;
  speech_request_ = SpeakableText(word);
  SDL_LockAudioDevice(device_);
  speech_ = {};
  SDL_UnlockAudioDevice(device_);
  speech_wanted_.notify_one();
}

void SdlAudio::StopSpeech() {
  if (device_ == 0) return;
  std::lock_guard lock(speech_mutex_);
  ++speech_requests_;
  speech_request_.reset();
  SDL_LockAudioDevice(device_);
  speech_ = {};
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::SpeechWorker() {
  for (;;) {
    std::string text;
    std::uint64_t request = 0;
    {
      std::unique_lock lock(speech_mutex_);
      synthesising_ = false;
      speech_wanted_.wait(lock, [this] { return speech_ending_ || speech_request_.has_value(); });
      if (speech_ending_) return;
      text = std::move(*speech_request_);
      speech_request_.reset();
      request = speech_requests_;
      synthesising_ = true;
    }
    if (text.empty()) continue;
    std::shared_ptr<const SpokenWave> spoken = spoken_.Find(text);
    if (!spoken) {
      spoken = std::make_shared<const SpokenWave>(SynthesizeWord(text));
      spoken_.Insert(text, spoken, spoken->samples.size() * sizeof(std::int16_t) + text.size());
    }
    const SpokenWave& wave = *spoken;
    if (wave.samples.empty()) continue;
    Samples samples = ToDeviceFormat({AUDIO_S16SYS, 1, wave.sample_rate},
                                     reinterpret_cast<const std::uint8_t*>(wave.samples.data()),
                                     wave.samples.size() * sizeof(std::int16_t), DeviceFormat());
    if (!samples) continue;
    std::lock_guard lock(speech_mutex_);
    if (request != speech_requests_) continue;  // a newer word or a stop came meanwhile
    SDL_LockAudioDevice(device_);
    speech_ = {std::move(samples), 0, false};
    SDL_UnlockAudioDevice(device_);
  }
}

std::size_t SdlAudio::FrameBytes() const {
  return static_cast<std::size_t>(SDL_AUDIO_BITSIZE(device_format_) / 8) * device_channels_;
}

std::uint64_t SdlAudio::FramesPlayed() {
  if (device_ == 0) return 0;
  SDL_LockAudioDevice(device_);
  const std::uint64_t frames = frames_played_;
  SDL_UnlockAudioDevice(device_);
  return frames;
}

std::size_t SdlAudio::SpeechFramesPlayed() {
  if (device_ == 0) return 0;
  SDL_LockAudioDevice(device_);
  const std::size_t frames = speech_.samples ? speech_.position / FrameBytes() : 0;
  SDL_UnlockAudioDevice(device_);
  return frames;
}

bool SdlAudio::SpeechSettled() {
  if (device_ == 0) return true;
  std::lock_guard lock(speech_mutex_);
  SDL_LockAudioDevice(device_);
  const bool playing = speech_.samples != nullptr;
  SDL_UnlockAudioDevice(device_);
  return !speech_request_.has_value() && !synthesising_ && !playing;
}

void SdlAudio::Channel::MixInto(std::uint8_t* stream, std::size_t length, std::uint16_t format) {
  std::size_t filled = 0;
  while (filled < length && samples && !samples->empty()) {
    const std::size_t count = std::min(length - filled, samples->size() - position);
    SDL_MixAudioFormat(stream + filled, samples->data() + position, format,
                       static_cast<Uint32>(count), SDL_MIX_MAXVOLUME);
    filled += count;
    position += count;
    if (position >= samples->size()) {
      position = 0;
      if (!loop) samples.reset();
    }
  }
}

void SdlAudio::Mix(void* self_pointer, std::uint8_t* stream, int length) {
  auto* self = static_cast<SdlAudio*>(self_pointer);
  const std::size_t wanted = static_cast<std::size_t>(length);
  std::memset(stream, self->silence_, wanted);
  self->cue_.MixInto(stream, wanted, self->device_format_);
  self->speech_.MixInto(stream, wanted, self->device_format_);
  self->frames_played_ += wanted / self->FrameBytes();
}

}  // namespace wf
