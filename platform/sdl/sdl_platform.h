// The real platform: one SDL window that shows the game's 600 × 450 frame at a whole-number
// scale or in full screen, SDL audio for the sound cues and the spoken words, and message boxes
// drawn inside the game window.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/media_platform.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace wf {

class SdlAudio;

// How the window starts: scale 0 is the largest whole scale whose window fits 85 % of the
// usable desktop; a larger scale than fits the desktop is lowered to what fits.
struct WindowStart {
  int Scale = 0;
  bool Fullscreen = false;
};

class SdlPlatform : public MediaPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Opens the window (600 × 450 client area at the start scale, centred, white, caption
  // "Wordfell") and the sound device. Returns false with a reason when there is no display; a
  // missing sound device only makes the game silent.
  bool Open(std::string& failure, const WindowStart& start = {});

  std::uint32_t Milliseconds() override;
  void WaitForEvents(std::uint32_t ms) override;

  int ClientWidth() const override { return kWidth; }
  int ClientHeight() const override { return kHeight; }
  void SetCaption(std::string_view text) override;
  void CopyToWindow(const ConstPixelSurface& source, int sx, int sy, int w, int h, int dx,
                    int dy) override;
  void FillWindow(const Rect& rect, Pixel colour) override;
  void ProcessMessages(WindowEvents& handler) override;
  int WindowScale() const override { return Scale_; }
  int SetWindowScale(int scale) override;
  bool FullScreen() const override { return Fullscreen_; }
  void SetFullScreen(bool on) override;

  // How many times pixels were brought to the screen, for tests of idle frames.
  int PresentCount() const { return PresentCount_; }

  void Terminate() override { Terminating_ = true; }
  bool Terminating() const override { return Terminating_; }
  void SetDisplayLostWork(std::function<void()> work) override;

  void OpenMessage(std::string_view text, std::string_view caption,
                   MessageButtons buttons) override;

  void PlayWave(std::string_view path, bool loop) override;
  void StopWave() override;
  void SpeakWord(std::string_view english_word) override;
  void StopSpeech() override;

 private:
  struct OpenBox;

  static constexpr int kWidth = 600;
  static constexpr int kHeight = 450;

  SDL_Surface* Surface();
  void ReleaseDevices();
  void Close(WindowEvents& handler);
  // The open message box: drawn over the frame, fed the window's events, answered.
  void DrawBox();
  void HandleBoxEvent(const SDL_Event& event);
  void AnswerBox(MessageAnswer answer);
  // Closes the open box, if any, as Escape would, without reporting an answer.
  void CancelBox();
  // Brings the frame's rect to the screen, scaled; the whole window when its size changed.
  void Present(const Rect& rect);
  void PresentAll();
  void DrawScaled(SDL_Surface* surface, const Rect& rect, int scale, int left, int top);
  // The window point as a client pixel; false outside the picture.
  bool ToClient(int x, int y, int& client_x, int& client_y);
  int LargestScale();
  void ApplyWindowSize();

  SDL_Window* Window_ = nullptr;
  std::unique_ptr<SdlAudio> Audio_;
  bool VideoReady_ = false;
  bool Terminating_ = false;
  // What the window shows, at the game's own size: 24-bit rows of kWidth pixels.
  std::vector<std::uint8_t> Frame_;
  int Scale_ = 1;
  bool Fullscreen_ = false;
  // The surface size the frame was last laid out on; a new size redraws everything.
  int LaidOutWidth_ = 0;
  int LaidOutHeight_ = 0;
  int PresentCount_ = 0;
  std::vector<std::uint32_t> ScaledRow_;  // for surfaces in another pixel format
  bool CloseRequestedInBox_ = false;      // delivered after the box's answer
  std::unique_ptr<OpenBox> Box_;
  std::optional<MessageAnswer> BoxAnswer_;  // delivered by the next ProcessMessages
};

}  // namespace wf
