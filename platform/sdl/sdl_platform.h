// The real platform: one fixed-size SDL window whose surface is the game's paint surface,
// SDL audio for the sound cues and the spoken words, and message boxes drawn inside the game
// window.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

struct SDL_Window;
struct SDL_Surface;

namespace wf {

class SdlAudio;

class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Opens the window (600 × 450 client area, centred, white, caption "Wordfell") and the sound
  // device. Returns false with a reason when there is no display; a missing sound device only
  // makes the game silent.
  bool Open(std::string& failure);

  std::uint32_t Milliseconds() override;
  void Sleep(std::uint32_t ms) override;
  void WaitForEvents(std::uint32_t ms) override;

  int ClientWidth() const override { return kWidth; }
  int ClientHeight() const override { return kHeight; }
  void SetCaption(std::string_view text) override;
  void CopyToWindow(const ConstPixelSurface& source, int sx, int sy, int w, int h, int dx,
                    int dy) override;
  void FillWindow(const WindowRect& rect, Rgb colour) override;
  void ProcessMessages(WindowEvents& handler) override;

  void Terminate() override { terminating_ = true; }
  bool Terminating() const override { return terminating_; }
  void SetDisplayLostWork(void (*work)()) override;

  MessageAnswer ShowMessage(std::string_view text, std::string_view caption,
                            MessageButtons buttons) override;

  void PlayWave(std::string_view path, bool loop) override;
  void StopWave() override;
  void SpeakWord(std::string_view english_word) override;
  void StopSpeech() override;

 private:
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 450;

  SDL_Surface* Surface();
  void Close(WindowEvents& handler);
  void Present(const WindowRect& rect);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlAudio> audio_;
  bool video_ready_ = false;
  bool terminating_ = false;
  bool close_requested_in_box_ = false;  // delivered by the next ProcessMessages
};

}  // namespace wf
