#include "shell/message_queue.h"

#include <utility>

namespace wf {

void MessageQueue::Ask(std::string_view text, std::string_view caption, MessageButtons buttons,
                       AnswerWork then) {
  Entry entry;
  entry.Box = true;
  entry.Text = text;
  entry.Caption = caption;
  entry.Buttons = buttons;
  entry.Then = std::move(then);
  Push(std::move(entry));
}

void MessageQueue::Then(std::function<void()> work) {
  Entry entry;
  entry.Work = std::move(work);
  Push(std::move(entry));
}

void MessageQueue::Push(Entry entry) {
  if (InsertAt_ == kAppend || InsertAt_ > Entries_.size()) {
    Entries_.push_back(std::move(entry));
  } else {
    Entries_.insert(Entries_.begin() + static_cast<std::ptrdiff_t>(InsertAt_++), std::move(entry));
  }
  if (!Running_) Advance();
}

template <typename Work>
void MessageQueue::RunInPlace(Work work) {
  struct Restore {
    MessageQueue& Queue;
    std::size_t InsertAt;
    bool Running;
    ~Restore() {
      Queue.InsertAt_ = InsertAt;
      Queue.Running_ = Running;
    }
  } restore{*this, InsertAt_, Running_};
  InsertAt_ = 0;
  Running_ = true;
  work();
}

void MessageQueue::Advance() {
  while (!Open_ && !Entries_.empty()) {
    Entry& front = Entries_.front();
    if (front.Box) {
      Open_ = true;
      Host().OpenMessage(front.Text, front.Caption, front.Buttons);
      return;
    }
    std::function<void()> work = std::move(front.Work);
    Entries_.pop_front();
    RunInPlace(work);
  }
}

void MessageQueue::Answer(MessageAnswer answer) {
  if (!Open_ || Entries_.empty()) return;
  Open_ = false;
  AnswerWork then = std::move(Entries_.front().Then);
  Entries_.pop_front();
  if (then) RunInPlace([&] { then(answer); });
  if (!Running_) Advance();
}

void MessageQueue::Clear() {
  Entries_.clear();
  Open_ = false;
}

}  // namespace wf
