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
    std::uint32_t at = 0;  // delivered by the first ProcessMessages at or after this time
    Kind kind = Kind::kPaint;
    MouseButton button = MouseButton::kLeft;
    int x = 0;
    int y = 0;
    KeyPress key{};
  };
  struct MessageRecord {
    std::string text;     // code page 932, as the game passed it
    std::string caption;  // code page 932
    MessageButtons buttons = MessageButtons::kOk;
    MessageAnswer answer = MessageAnswer::kOk;
  };
  struct SoundRecord {
    std::string path;  // empty for a stop
    bool loop = false;
    std::uint32_t at = 0;
  };
  struct SpeechRecord {
    std::string word;  // code page 932, as the game passed it; empty for a stop
    std::uint32_t at = 0;
  };
  struct WindowUpdate {
    enum class Kind { kCopy, kFill };
    Kind kind = Kind::kCopy;
    Rect area;
  };

  HeadlessPlatform(int client_width = 600, int client_height = 450);

  // Clock
  std::uint32_t Milliseconds() override { return now_; }
  void AdvanceTime(std::uint32_t ms) { now_ += ms; }
  // Advances the clock by ms, or only up to the next scripted event.
  void WaitForEvents(std::uint32_t ms) override;
  void SetTime(std::uint32_t ms) { now_ = ms; }

  // Window
  int ClientWidth() const override { return width_; }
  int ClientHeight() const override { return height_; }
  void SetCaption(std::string_view text) override { caption_ = text; }
  void CopyToWindow(const ConstPixelSurface& source, int sx, int sy, int w, int h, int dx,
                    int dy) override;
  void FillWindow(const Rect& rect, Pixel colour) override;
  void ProcessMessages(WindowEvents& handler) override;
  // The scale is only recorded; the largest scale is 4 unless a test sets another.
  int WindowScale() const override { return scale_; }
  int SetWindowScale(int scale) override;
  bool FullScreen() const override { return fullscreen_; }
  void SetFullScreen(bool on) override { fullscreen_ = on; }
  void SetMaxWindowScale(int scale) { max_scale_ = scale; }

  // Program
  void Terminate() override { terminating_ = true; }
  bool Terminating() const override;
  // Scripted termination: Terminating() becomes true once the clock reaches this time.
  void TerminateAt(std::uint32_t ms) { terminate_at_ = ms; }
  void ClearTermination() {
    terminating_ = false;
    terminate_at_.reset();
  }

  // Dialogs: a box is answered by the next ProcessMessages, before any scripted event. Answers
  // come from the queue; with none queued an OK box is answered OK and a Yes/No box No. The
  // observer, if set, runs when the box opens.
  void OpenMessage(std::string_view text, std::string_view caption,
                   MessageButtons buttons) override;
  bool MessageOpen() const { return pending_answer_.has_value(); }
  void QueueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
  void OnMessage(std::function<void(const MessageRecord&)> observer) {
    message_observer_ = std::move(observer);
  }

  // Sound
  void PlayWave(std::string_view path, bool loop) override;
  void StopWave() override;

  // Speech: recorded, never synthesised
  void SpeakWord(std::string_view english_word) override;
  void StopSpeech() override;


  // Scripted input
  void Queue(const ScriptedEvent& event) { events_.push_back(event); }
  void QueueClick(int x, int y, MouseButton button = MouseButton::kLeft);
  void QueueMove(int x, int y);
  void QueueClose();
  // The end of the session (a SIGTERM on the real platform): an open box closes, OnSessionEnd,
  // then termination.
  void QueueSessionEnd();
  void QueueKey(int code, bool ctrl = false, bool alt = false);
  void QueuePaint();
  bool HasPendingEvents() const { return !events_.empty(); }

  // Recordings
  const std::string& Caption() const { return caption_; }
  const std::vector<MessageRecord>& Messages() const { return messages_; }
  const std::vector<SoundRecord>& Sounds() const { return sounds_; }
  const std::vector<SpeechRecord>& Speech() const { return speech_; }
  const std::vector<WindowUpdate>& WindowUpdates() const { return updates_; }
  int CopyCount() const { return copies_; }
  int FillCount() const { return fills_; }
  void ClearRecordings();
  // The window's own surface: width × height pixels, Blue, Green, Red.
  ConstPixelSurface Window() const;
  Pixel WindowPixel(int x, int y) const;

 private:
  int width_;
  int height_;
  std::uint32_t now_ = 0;
  bool terminating_ = false;
  std::optional<std::uint32_t> terminate_at_;
  std::string caption_;
  std::vector<std::uint8_t> window_;
  std::deque<ScriptedEvent> events_;
  std::deque<MessageAnswer> answers_;
  std::optional<MessageAnswer> pending_answer_;
  std::function<void(const MessageRecord&)> message_observer_;
  std::vector<MessageRecord> messages_;
  std::vector<SoundRecord> sounds_;
  std::vector<SpeechRecord> speech_;
  std::vector<WindowUpdate> updates_;
  int copies_ = 0;
  int fills_ = 0;
  int scale_ = 1;
  int max_scale_ = 4;
  bool fullscreen_ = false;
};

}  // namespace wf
