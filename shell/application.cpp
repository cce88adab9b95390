#include "shell/application.h"

#include <condition_variable>
#include <mutex>
#include <string>

namespace wf {
namespace {

struct Handover {
  std::mutex mutex;
  std::condition_variable changed;
  const std::function<void()>* work = nullptr;
  bool finished = false;
  bool cancelled = false;
};

// Never destroyed: when something calls exit() while the timer thread waits on it (a library
// that gives up), destroying a condition variable with a waiter would hang the exit for ever.
Handover& Pending() {
  static Handover* const handover = new Handover;
  return *handover;
}

std::string title;
WindowEvents* main_form = nullptr;

// Events that arrive before the main form exists are dropped.
class NoForm : public WindowEvents {
 public:
  void OnPaint() override {}
  void OnMouseDown(MouseButton, int, int) override {}
  void OnMouseMove(int, int) override {}
  void OnClose() override {}
};

// Marks handed-over work finished however it ends, so the waiting thread is released.
class FinishOnExit {
 public:
  ~FinishOnExit() {
    Handover& handover = Pending();
    std::lock_guard lock(handover.mutex);
    handover.work = nullptr;
    handover.finished = true;
    handover.changed.notify_all();
  }
};

void RunHandedOverWork() {
  Handover& handover = Pending();
  const std::function<void()>* work = nullptr;
  {
    std::lock_guard lock(handover.mutex);
    work = handover.work;
  }
  if (work == nullptr) return;
  FinishOnExit finish;
  (*work)();
}

}  // namespace

void Application::Initialize(std::string_view application_title) {
  title = application_title;
  Host().SetCaption(title);
}

std::string_view Application::Title() {
  return title;
}

void Application::SetMainForm(WindowEvents* form) {
  main_form = form;
}

void Application::ProcessMessages() {
  static NoForm no_form;
  Host().ProcessMessages(main_form != nullptr ? *main_form : no_form);
}

void Application::Run() {
  while (!Host().Terminating()) {
    ProcessMessages();
    RunHandedOverWork();
    if (!Host().Terminating()) Host().Sleep(1);
  }
}

void Application::Synchronize(const std::function<void()>& work) {
  Handover& handover = Pending();
  std::unique_lock lock(handover.mutex);
  if (handover.cancelled) return;
  handover.work = &work;
  handover.finished = false;
  handover.changed.wait(lock, [&] { return handover.finished || handover.cancelled; });
  handover.work = nullptr;
}

void Application::CancelSynchronize() {
  Handover& handover = Pending();
  std::lock_guard lock(handover.mutex);
  handover.cancelled = true;
  handover.changed.notify_all();
}

void Application::Reset() {
  Handover& handover = Pending();
  std::lock_guard lock(handover.mutex);
  handover.work = nullptr;
  handover.finished = false;
  handover.cancelled = false;
  main_form = nullptr;
}

}  // namespace wf

namespace wf {
namespace {
int exit_status = 0;
}

void TerminateWithFailure() {
  exit_status = 1;
  Host().Terminate();
}

int ExitStatus() {
  return exit_status;
}

void ResetExitStatus() {
  exit_status = 0;
}

}  // namespace wf
