/*
 * Simulates a window for tests on a virtual clock that WaitForEvents moves toward the next
 * scripted event, while ProcessMessages delivers whatever is due. Output calls append records
 * stamped with the virtual time; copies and fills also change the window's byte buffer. An opened
 * box leaves its answer in PendingAnswer_, which the next ProcessMessages hands over before any
 * scripted event except a session end.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cstring>

#include "platform/common/window_copy.h"

namespace wf {

HeadlessPlatform::HeadlessPlatform(int client_width, int client_height)
    : Width_(client_width),
      Height_(client_height),
      Window_(static_cast<std::size_t>(client_width) * client_height * 3, 0xFF) {}

void HeadlessPlatform::CopyToWindow(const ConstPixelSurface& source, int sx, int sy, int w, int h,
                                    int dx, int dy) {
  ++Copies_;
  // Clip against the source and against the window, as a raster copy does.
  const auto [left, top, right, bottom] = CopiedArea(source, sx, sy, w, h, dx, dy, Width_, Height_);
  // The update is recorded even when the clipped area is empty.
  Updates_.push_back({WindowUpdate::Kind::kCopy, {left, top, right, bottom}});
  if (right <= left || bottom <= top) return;
  for (int y = top; y < bottom; ++y) {
    // Window row y reads source row y - dy + sy, starting at column left - dx + sx.
    const std::uint8_t* from = source.Pixels +
                               static_cast<std::ptrdiff_t>(y - dy + sy) * source.Stride +
                               (left - dx + sx) * 3;
    std::memcpy(&Window_[(static_cast<std::size_t>(y) * Width_ + left) * 3], from,
                static_cast<std::size_t>(right - left) * 3);
  }
}

void HeadlessPlatform::FillWindow(const Rect& rect, Pixel colour) {
  ++Fills_;
  Updates_.push_back({WindowUpdate::Kind::kFill, rect});
  // FillRect clips the rectangle to the window, so an out-of-range fill writes only its overlap.
  FillRect({Window_.data(), Width_, Height_, Width_ * 3}, rect, colour);
}

void HeadlessPlatform::WaitForEvents(std::uint32_t ms) {
  std::uint32_t wait = ms;
  if (!Events_.empty()) {
    // Example: Now_ 100, next event at 130, ms 50 gives a wait of 30; an event already due gives
    // 0.
    const std::uint32_t until_event = Events_.front().At > Now_ ? Events_.front().At - Now_ : 0;
    wait = std::min(wait, until_event);
  }
  Now_ += wait;
}

void HeadlessPlatform::ProcessMessages(WindowEvents& handler) {
  while (!Terminating()) {
    const bool event_due = !Events_.empty() && Events_.front().At <= Now_;
    // A due session end wins even over an unanswered box, which it drops unanswered.
    if (event_due && Events_.front().Kind == ScriptedEvent::Kind::kSessionEnd) {
      Events_.pop_front();
      PendingAnswer_.reset();
      handler.OnSessionEnd();
      Terminate();
      break;
    }
    // A box's answer goes out before any scripted event, so the handler may open the next box and
    // have it answered in this same loop.
    if (PendingAnswer_) {
      const MessageAnswer answer = *PendingAnswer_;
      PendingAnswer_.reset();
      handler.OnMessageAnswer(answer);
      continue;
    }
    // Events later than the clock stay queued.
    if (!event_due) break;
    const ScriptedEvent event = Events_.front();
    Events_.pop_front();
    switch (event.Kind) {
      case ScriptedEvent::Kind::kPaint:
        handler.OnPaint();
        break;
      case ScriptedEvent::Kind::kMouseDown:
        handler.OnMouseDown(event.Button, event.X, event.Y);
        break;
      case ScriptedEvent::Kind::kMouseMove:
        handler.OnMouseMove(event.X, event.Y);
        break;
      case ScriptedEvent::Kind::kClose:
        handler.OnClose();
        break;
      case ScriptedEvent::Kind::kKeyPress:
        handler.OnKeyDown(event.Key);
        break;
      case ScriptedEvent::Kind::kSessionEnd:
        break;
    }
  }
}

int HeadlessPlatform::SetWindowScale(int scale) {
  // The inner max keeps the upper bound at least 1, so SetMaxWindowScale(0) leaves every scale at
  // 1 instead of an inverted clamp.
  Scale_ = std::clamp(scale, 1, std::max(MaxScale_, 1));
  return Scale_;
}

bool HeadlessPlatform::Terminating() const {
  // Either is enough: Terminate() was called, or the clock is at or past TerminateAt_.
  return Terminating_ || (TerminateAt_ && Now_ >= *TerminateAt_);
}

void HeadlessPlatform::OpenMessage(std::string_view text, std::string_view caption,
                                   MessageButtons buttons) {
  MessageAnswer answer = buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kNo;
  if (!Answers_.empty()) {
    answer = Answers_.front();
    Answers_.pop_front();
  }
  Messages_.push_back({std::string(text), std::string(caption), buttons, answer});
  PendingAnswer_ = answer;
  // The observer runs after the record is stored, so Messages().back() already holds this box.
  if (MessageObserver_) MessageObserver_(Messages_.back());
}

void HeadlessPlatform::PlayWave(std::string_view path, bool loop) {
  Sounds_.push_back({std::string(path), loop, Now_});
}

void HeadlessPlatform::StopWave() {
  Sounds_.push_back({std::string(), false, Now_});
}

void HeadlessPlatform::SpeakWord(std::string_view english_word) {
  Speech_.push_back({std::string(english_word), Now_});
}

void HeadlessPlatform::StopSpeech() {
  Speech_.push_back({std::string(), Now_});
}

void HeadlessPlatform::QueueClick(int x, int y, MouseButton button) {
  // Queued events are stamped with the current virtual time, so the next ProcessMessages delivers
  // them.
  Queue({Now_, ScriptedEvent::Kind::kMouseDown, button, x, y, {}});
}

void HeadlessPlatform::QueueMove(int x, int y) {
  Queue({Now_, ScriptedEvent::Kind::kMouseMove, MouseButton::kLeft, x, y, {}});
}

void HeadlessPlatform::QueueClose() {
  Queue({Now_, ScriptedEvent::Kind::kClose, MouseButton::kLeft, 0, 0, {}});
}

void HeadlessPlatform::QueueSessionEnd() {
  Queue({Now_, ScriptedEvent::Kind::kSessionEnd, MouseButton::kLeft, 0, 0, {}});
}

void HeadlessPlatform::QueueKey(int code, bool ctrl, bool alt) {
  Queue({Now_, ScriptedEvent::Kind::kKeyPress, MouseButton::kLeft, 0, 0, {code, ctrl, alt}});
}

void HeadlessPlatform::QueuePaint() {
  Queue({Now_, ScriptedEvent::Kind::kPaint, MouseButton::kLeft, 0, 0, {}});
}

void HeadlessPlatform::ClearRecordings() {
  Messages_.clear();
  Sounds_.clear();
  Speech_.clear();
  Updates_.clear();
  // The window's pixels, the event queue and the clock are left as they are.
  Copies_ = 0;
  Fills_ = 0;
}

ConstPixelSurface HeadlessPlatform::Window() const {
  return {Window_.data(), Width_, Height_, Width_ * 3};
}

Pixel HeadlessPlatform::WindowPixel(int x, int y) const {
  // Pixel (x, y) starts at byte (y × width + x) × 3; for a 600-wide window, (2, 1) is byte 1806.
  const std::uint8_t* pixel = &Window_[(static_cast<std::size_t>(y) * Width_ + x) * 3];
  return {pixel[0], pixel[1], pixel[2]};
}

}  // namespace wf
