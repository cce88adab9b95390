#include "shell/message_queue.h"

#include <utility>

namespace wf {

void MessageQueue::Ask(std::string_view text, std::string_view caption, MessageButtons buttons,
                       AnswerWork then) {
  Entry entry;
  entry.box = true;
  entry.text = text;
  entry.caption = caption;
  entry.buttons = buttons;
  entry.then = std::move(then);
  Push(std::move(entry));
}

void MessageQueue::Then(std::function<void()> work) {
  Entry entry;
  entry.work = std::move(work);
  Push(std::move(entry));
}

void MessageQueue::Push(Entry entry) {
  if (insert_at_ == kAppend || insert_at_ > entries_.size()) {
    entries_.push_back(std::move(entry));
  } else {
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(insert_at_++),
                    std::move(entry));
  }
  if (!running_) Advance();
}

template <typename Work>
void MessageQueue::RunInPlace(Work work) {
  struct Restore {
    MessageQueue& queue;
    std::size_t insert_at;
    bool running;
    ~Restore() {
      queue.insert_at_ = insert_at;
      queue.running_ = running;
    }
  } restore{*this, insert_at_, running_};
  insert_at_ = 0;
  running_ = true;
  work();
}

void MessageQueue::Advance() {
  while (!open_ && !entries_.empty()) {
    Entry& front = entries_.front();
    if (front.box) {
      open_ = true;
      Host().OpenMessage(front.text, front.caption, front.buttons);
      return;
    }
    std::function<void()> work = std::move(front.work);
    entries_.pop_front();
    RunInPlace(work);
  }
}

void MessageQueue::Answer(MessageAnswer answer) {
  if (!open_ || entries_.empty()) return;
  open_ = false;
  AnswerWork then = std::move(entries_.front().then);
  entries_.pop_front();
  if (then) RunInPlace([&] { then(answer); });
  if (!running_) Advance();
}

void MessageQueue::Clear() {
  entries_.clear();
  open_ = false;
}

}  // namespace wf
