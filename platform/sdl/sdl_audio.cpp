#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/alsa_quiet.h"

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
  frame_bytes_ = SDL_AUDIO_BITSIZE(obtained.format) / 8 * obtained.channels;
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audio_ready_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const std::vector<std::uint8_t>* SdlAudio::Converted(const std::string& host_path) {
  auto found = cache_.find(host_path);
  if (found != cache_.end()) return found->second.get();
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(host_path.c_str(), &spec, &buffer, &length) == nullptr) return nullptr;
  SDL_AudioCVT cvt{};
  std::shared_ptr<std::vector<std::uint8_t>> samples;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, device_format_,
                        device_channels_, device_freq_) >= 0) {
    std::vector<std::uint8_t> work(static_cast<std::size_t>(length) * cvt.len_mult);
    std::memcpy(work.data(), buffer, length);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
      work.resize(cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length);
      work.resize(work.size() / frame_bytes_ * frame_bytes_);
      samples = std::make_shared<std::vector<std::uint8_t>>(std::move(work));
    }
  }
  SDL_FreeWAV(buffer);
  if (!samples) return nullptr;
  cache_[host_path] = samples;
  return samples.get();
}

void SdlAudio::Play(const std::string& host_path, bool loop) {
  if (device_ == 0) return;
  if (Converted(host_path) == nullptr) return;
  const auto samples = cache_[host_path];
  SDL_LockAudioDevice(device_);
  playing_ = samples;
  position_ = 0;
  loop_ = loop;
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::Stop() {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  playing_.reset();
  position_ = 0;
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::Mix(void* self_pointer, std::uint8_t* stream, int length) {
  auto* self = static_cast<SdlAudio*>(self_pointer);
  std::size_t filled = 0;
  const std::size_t wanted = static_cast<std::size_t>(length);
  while (filled < wanted && self->playing_ && !self->playing_->empty()) {
    const std::vector<std::uint8_t>& samples = *self->playing_;
    const std::size_t count = std::min(wanted - filled, samples.size() - self->position_);
    std::memcpy(stream + filled, samples.data() + self->position_, count);
    filled += count;
    self->position_ += count;
    if (self->position_ >= samples.size()) {
      self->position_ = 0;
      if (!self->loop_) self->playing_.reset();
    }
  }
  std::memset(stream + filled, self->silence_, wanted - filled);
}

}  // namespace wf
