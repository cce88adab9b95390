#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cstring>

#include "platform/common/window_copy.h"

namespace wf {

HeadlessPlatform::HeadlessPlatform(int client_width, int client_height)
    : width_(client_width),
      height_(client_height),
      window_(static_cast<std::size_t>(client_width) * client_height * 3, 0xFF) {}

void HeadlessPlatform::CopyToWindow(const ConstPixelSurface& source, int sx, int sy, int w, int h,
                                    int dx, int dy) {
  ++copies_;
  // Clip against the source and against the window, as a raster copy does.
  const auto [left, top, right, bottom] = CopiedArea(source, sx, sy, w, h, dx, dy, width_, height_);
  updates_.push_back({WindowUpdate::Kind::kCopy, {left, top, right, bottom}});
  if (right <= left || bottom <= top) return;
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* from = source.pixels +
                               static_cast<std::ptrdiff_t>(y - dy + sy) * source.stride +
                               (left - dx + sx) * 3;
    std::memcpy(&window_[(static_cast<std::size_t>(y) * width_ + left) * 3], from,
                static_cast<std::size_t>(right - left) * 3);
  }
}

void HeadlessPlatform::FillWindow(const Rect& rect, Pixel colour) {
  ++fills_;
  updates_.push_back({WindowUpdate::Kind::kFill, rect});
  FillRect({window_.data(), width_, height_, width_ * 3}, rect, colour);
}

void HeadlessPlatform::WaitForEvents(std::uint32_t ms) {
  std::uint32_t wait = ms;
  if (!events_.empty()) {
    const std::uint32_t until_event = events_.front().at > now_ ? events_.front().at - now_ : 0;
    wait = std::min(wait, until_event);
  }
  now_ += wait;
}

void HeadlessPlatform::ProcessMessages(WindowEvents& handler) {
  while (!Terminating()) {
    const bool event_due = !events_.empty() && events_.front().at <= now_;
    if (event_due && events_.front().kind == ScriptedEvent::Kind::kSessionEnd) {
      events_.pop_front();
      pending_answer_.reset();
      handler.OnSessionEnd();
      Terminate();
      break;
    }
    if (pending_answer_) {
      const MessageAnswer answer = *pending_answer_;
      pending_answer_.reset();
      handler.OnMessageAnswer(answer);
      continue;
    }
    if (!event_due) break;
    const ScriptedEvent event = events_.front();
    events_.pop_front();
    switch (event.kind) {
      case ScriptedEvent::Kind::kPaint:
        handler.OnPaint();
        break;
      case ScriptedEvent::Kind::kMouseDown:
        handler.OnMouseDown(event.button, event.x, event.y);
        break;
      case ScriptedEvent::Kind::kMouseMove:
        handler.OnMouseMove(event.x, event.y);
        break;
      case ScriptedEvent::Kind::kClose:
        handler.OnClose();
        break;
      case ScriptedEvent::Kind::kKeyPress:
        handler.OnKeyDown(event.key);
        break;
      case ScriptedEvent::Kind::kSessionEnd:
        break;
    }
  }
}

int HeadlessPlatform::SetWindowScale(int scale) {
  scale_ = std::clamp(scale, 1, std::max(max_scale_, 1));
  return scale_;
}

bool HeadlessPlatform::Terminating() const {
  return terminating_ || (terminate_at_ && now_ >= *terminate_at_);
}

void HeadlessPlatform::OpenMessage(std::string_view text, std::string_view caption,
                                   MessageButtons buttons) {
  MessageAnswer answer = buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kNo;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  messages_.push_back({std::string(text), std::string(caption), buttons, answer});
  pending_answer_ = answer;
  if (message_observer_) message_observer_(messages_.back());
}

void HeadlessPlatform::PlayWave(std::string_view path, bool loop) {
  sounds_.push_back({std::string(path), loop, now_});
}

void HeadlessPlatform::StopWave() {
  sounds_.push_back({std::string(), false, now_});
}

void HeadlessPlatform::SpeakWord(std::string_view english_word) {
  speech_.push_back({std::string(english_word), now_});
}

void HeadlessPlatform::StopSpeech() {
  speech_.push_back({std::string(), now_});
}

void HeadlessPlatform::QueueClick(int x, int y, MouseButton button) {
  Queue({now_, ScriptedEvent::Kind::kMouseDown, button, x, y, {}});
}

void HeadlessPlatform::QueueMove(int x, int y) {
  Queue({now_, ScriptedEvent::Kind::kMouseMove, MouseButton::kLeft, x, y, {}});
}

void HeadlessPlatform::QueueClose() {
  Queue({now_, ScriptedEvent::Kind::kClose, MouseButton::kLeft, 0, 0, {}});
}

void HeadlessPlatform::QueueSessionEnd() {
  Queue({now_, ScriptedEvent::Kind::kSessionEnd, MouseButton::kLeft, 0, 0, {}});
}

void HeadlessPlatform::QueueKey(int code, bool ctrl, bool alt) {
  Queue({now_, ScriptedEvent::Kind::kKeyPress, MouseButton::kLeft, 0, 0, {code, ctrl, alt}});
}

void HeadlessPlatform::QueuePaint() {
  Queue({now_, ScriptedEvent::Kind::kPaint, MouseButton::kLeft, 0, 0, {}});
}

void HeadlessPlatform::ClearRecordings() {
  messages_.clear();
  sounds_.clear();
  speech_.clear();
  updates_.clear();
  copies_ = 0;
  fills_ = 0;
}

ConstPixelSurface HeadlessPlatform::Window() const {
  return {window_.data(), width_, height_, width_ * 3};
}

Pixel HeadlessPlatform::WindowPixel(int x, int y) const {
  const std::uint8_t* pixel = &window_[(static_cast<std::size_t>(y) * width_ + x) * 3];
  return {pixel[0], pixel[1], pixel[2]};
}

}  // namespace wf
