// The platform in a web browser (WebAssembly): the 600 × 450 frame on the page's canvas, input
// from the page's pointer and key events, sound through Web Audio, the word through the
// browser's speech synthesis, message boxes drawn in the page, and the player's files in the
// browser's persistent storage. Nothing here blocks: the page calls one loop step per
// animation frame and everything the page reports waits in a queue for ProcessMessages.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/common/media_platform.h"
#include "platform/platform.h"

namespace wf {

// What the page reports, queued in arrival order.
struct PageEvent {
  enum class Kind { kMouseDown, kMouseMove, kKey, kMessageAnswer, kHidden };
  Kind Kind = Kind::kMouseMove;
  MouseButton Button = MouseButton::kLeft;
  int X = 0;
  int Y = 0;
  KeyPress Key{};
  MessageAnswer Answer = MessageAnswer::kOk;
};

class WebPlatform : public MediaPlatform {
 public:
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 450;

  WebPlatform();
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  // Points the game's folders at the page's file system (the data shipped with the page, and
  // the player's folders in persistent storage), loads what the browser kept, then runs ready
  // once. Returns at once; ready runs from a later browser task.
  void OpenStorage(void (*ready)());
  // Calls step once per animation frame, and at once when the page is hidden, until it
  // returns false; then the page says the game has ended.
  void RunEachFrame(bool (*step)());

  std::uint32_t Milliseconds() override;
  // Never called: the page drives the loop.
  void WaitForEvents(std::uint32_t ms) override;

  int ClientWidth() const override { return kWidth; }
  int ClientHeight() const override { return kHeight; }
  void SetCaption(std::string_view text) override;
  void CopyToWindow(const ConstPixelSurface& source, int sx, int sy, int w, int h, int dx,
                    int dy) override;
  void FillWindow(const Rect& rect, Pixel colour) override;
  // The page fits the frame to the browser's viewport by itself; these report what it shows.
  int WindowScale() const override { return PageScale_; }
  int SetWindowScale(int scale) override;
  bool FullScreen() const override { return PageFullscreen_; }
  void SetFullScreen(bool on) override;
  void ProcessMessages(WindowEvents& handler) override;

  void Terminate() override { Terminating_ = true; }
  bool Terminating() const override { return Terminating_; }

  void OpenMessage(std::string_view text, std::string_view caption,
                   MessageButtons buttons) override;

  void PlayWave(std::string_view path, bool loop) override;
  void StopWave() override;
  void SpeakWord(std::string_view english_word) override;
  void StopSpeech() override;

  void KeepWrittenFiles() override;

  // Page input, from the exported functions the page's script calls.
  void Queue(const PageEvent& event);
  void SetPageView(int scale, bool fullscreen);
  void RunFrameNow();
  // Draws what changed since the last time on the canvas: once a step.
  void ShowOnCanvas();

 private:
  // Marks a rectangle of the frame for the canvas.
  void MarkChanged(const Rect& area);

  std::vector<std::uint8_t> Rgba_;  // what the window shows: Red, Green, Blue, Alpha
  // The same pixels in the game's Blue, Green, Red order, for comparing what is copied.
  std::vector<std::uint8_t> ShownBgr_;
  Rect Dirty_;  // changed since the canvas was last drawn
  std::deque<PageEvent> Events_;
  bool Terminating_ = false;
  bool MessageOpen_ = false;
  int PageScale_ = 1;
  bool PageFullscreen_ = false;
};

}  // namespace wf
