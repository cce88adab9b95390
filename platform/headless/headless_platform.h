// A platform without a screen, for tests: a virtual millisecond clock, a recorded window
// surface, recorded caption, sounds, spoken words and message boxes, scripted input, answers and
// termination. Nothing here waits for real time.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/media_platform.h"

namespace wf {

class HeadlessPlatform : public MediaPlatform {
 public:
  struct ScriptedEvent {
    enum class Kind { kPaint, kMouseDown, kMouseMove, kClose, kKeyPress, kSessionEnd };
    std::uint32_t At = 0;  // delivered by the first ProcessMessages at or after this time
    Kind Kind = Kind::kPaint;
    MouseButton Button = MouseButton::kLeft;
    int X = 0;
    int Y = 0;
    KeyPress Key{};
  };
  struct MessageRecord {
    std::string Text;     // code page 932, as the game passed it
    std::string Caption;  // code page 932
    MessageButtons Buttons = MessageButtons::kOk;
    MessageAnswer Answer = MessageAnswer::kOk;
  };
  struct SoundRecord {
    std::string Path;  // empty for a stop
    bool Loop = false;
    std::uint32_t At = 0;
  };
  struct SpeechRecord {
    std::string Word;  // code page 932, as the game passed it; empty for a stop
    std::uint32_t At = 0;
  };
  struct WindowUpdate {
    enum class Kind { kCopy, kFill };
    Kind Kind = Kind::kCopy;
    Rect Area;
  };

  HeadlessPlatform(int client_width = 600, int client_height = 450);

  // Clock
  std::uint32_t Milliseconds() override { return Now_; }
  void AdvanceTime(std::uint32_t ms) { Now_ += ms; }
  // Advances the clock by ms, or only up to the next scripted event.
  void WaitForEvents(std::uint32_t ms) override;
  void SetTime(std::uint32_t ms) { Now_ = ms; }

  // Window
  int ClientWidth() const override { return Width_; }
  int ClientHeight() const override { return Height_; }
  void SetCaption(std::string_view text) override { Caption_ = text; }
  void CopyToWindow(const ConstPixelSurface& source, int sx, int sy, int w, int h, int dx,
                    int dy) override;
  void FillWindow(const Rect& rect, Pixel colour) override;
  void ProcessMessages(WindowEvents& handler) override;
  // The scale is only recorded; the largest scale is 4 unless a test sets another.
  int WindowScale() const override { return Scale_; }
  int SetWindowScale(int scale) override;
  bool FullScreen() const override { return Fullscreen_; }
  void SetFullScreen(bool on) override { Fullscreen_ = on; }
  void SetMaxWindowScale(int scale) { MaxScale_ = scale; }

  // Program
  void Terminate() override { Terminating_ = true; }
  bool Terminating() const override;
  // Scripted termination: Terminating() becomes true once the clock reaches this time.
  void TerminateAt(std::uint32_t ms) { TerminateAt_ = ms; }
  void ClearTermination() {
    Terminating_ = false;
    TerminateAt_.reset();
  }

  // Dialogs: a box is answered by the next ProcessMessages, before any scripted event. Answers
  // come from the queue; with none queued an OK box is answered OK and a Yes/No box No. The
  // observer, if set, runs when the box opens.
  void OpenMessage(std::string_view text, std::string_view caption,
                   MessageButtons buttons) override;
  bool MessageOpen() const { return PendingAnswer_.has_value(); }
  void QueueAnswer(MessageAnswer answer) { Answers_.push_back(answer); }
  void OnMessage(std::function<void(const MessageRecord&)> observer) {
    MessageObserver_ = std::move(observer);
  }

  // Sound
  void PlayWave(std::string_view path, bool loop) override;
  void StopWave() override;

  // Speech: recorded, never synthesised
  void SpeakWord(std::string_view english_word) override;
  void StopSpeech() override;

  // Scripted input
  void Queue(const ScriptedEvent& event) { Events_.push_back(event); }
  void QueueClick(int x, int y, MouseButton button = MouseButton::kLeft);
  void QueueMove(int x, int y);
  void QueueClose();
  // The end of the session (a SIGTERM on the real platform): an open box closes, OnSessionEnd,
  // then termination.
  void QueueSessionEnd();
  void QueueKey(int code, bool ctrl = false, bool alt = false);
  void QueuePaint();
  bool HasPendingEvents() const { return !Events_.empty(); }

  // Recordings
  const std::string& Caption() const { return Caption_; }
  const std::vector<MessageRecord>& Messages() const { return Messages_; }
  const std::vector<SoundRecord>& Sounds() const { return Sounds_; }
  const std::vector<SpeechRecord>& Speech() const { return Speech_; }
  const std::vector<WindowUpdate>& WindowUpdates() const { return Updates_; }
  int CopyCount() const { return Copies_; }
  int FillCount() const { return Fills_; }
  void ClearRecordings();
  // The window's own surface: width × height pixels, Blue, Green, Red.
  ConstPixelSurface Window() const;
  Pixel WindowPixel(int x, int y) const;

 private:
  int Width_;
  int Height_;
  std::uint32_t Now_ = 0;
  bool Terminating_ = false;
  std::optional<std::uint32_t> TerminateAt_;
  std::string Caption_;
  std::vector<std::uint8_t> Window_;
  std::deque<ScriptedEvent> Events_;
  std::deque<MessageAnswer> Answers_;
  std::optional<MessageAnswer> PendingAnswer_;
  std::function<void(const MessageRecord&)> MessageObserver_;
  std::vector<MessageRecord> Messages_;
  std::vector<SoundRecord> Sounds_;
  std::vector<SpeechRecord> Speech_;
  std::vector<WindowUpdate> Updates_;
  int Copies_ = 0;
  int Fills_ = 0;
  int Scale_ = 1;
  int MaxScale_ = 4;
  bool Fullscreen_ = false;
};

}  // namespace wf
