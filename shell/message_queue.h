// The program's message boxes, one open at a time, and the work that waits on them. A box is a
// state the program is in, not a call that waits: the platform shows it and reports the answer
// later, and whatever was to follow the box runs then.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace wf {

class MessageQueue {
 public:
  using AnswerWork = std::function<void(MessageAnswer)>;

  // Queues a box; then (if given) runs with its answer.
  void Ask(std::string_view text, std::string_view caption, MessageButtons buttons,
           AnswerWork then = {});
  void Inform(std::string_view text, std::string_view caption) {
    Ask(text, caption, MessageButtons::kOk);
  }
  // Runs work once every box queued before it has been answered: at once when none is.
  void Then(std::function<void()> work);

  // The open box was answered.
  void Answer(MessageAnswer answer);
  // A box is open or queued.
  bool Busy() const { return !Entries_.empty(); }
  // Forgets every box and all the work that waits (the session ends).
  void Clear();

 private:
  struct Entry {
    bool Box = false;
    std::string Text;
    std::string Caption;
    MessageButtons Buttons = MessageButtons::kOk;
    AnswerWork Then;
    std::function<void()> Work;
  };
  static constexpr std::size_t kAppend = static_cast<std::size_t>(-1);

  void Push(Entry entry);
  // Runs queued work and opens the next box, until a box is open or nothing is queued.
  void Advance();
  // Entries queued by the work run here go before those that were waiting already, so a
  // box's follow-up keeps its place in the order.
  template <typename Work>
  void RunInPlace(Work work);

  std::deque<Entry> Entries_;
  bool Open_ = false;
  bool Running_ = false;
  std::size_t InsertAt_ = kAppend;
};

}  // namespace wf
