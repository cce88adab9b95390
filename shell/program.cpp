#include "shell/program.h"

#include <algorithm>
#include <utility>

#include "draw/records_screen.h"
#include "draw/screen_common.h"
#include "draw/simple_screens.h"
#include "game/saving.h"
#include "shell/key_table.h"
#include "shell/settings.h"
#include "shell/window_keys.h"
#include "support/assertion.h"
#include "texts.h"

namespace wf {

namespace {

// The frame work's intervals: a step is due once more than this has passed.
constexpr std::uint32_t kFlashInterval = 20;
constexpr std::uint32_t kBlinkInterval = 250;

std::uint32_t Until(std::uint32_t last, std::uint32_t interval, std::uint32_t now) {
  const std::uint32_t elapsed = now - last;
  return elapsed > interval ? 0 : interval + 1 - elapsed;
}

}  // namespace

Program::Program() : Game_(std::make_unique<Game>()) {
  Game_->Random.SeedFromClock();
  OpenStory();
  Session_.SpeechOn = LoadSettings().Speech;
  Host().SetCaption(txt::kAppTitle);
}

void Program::OpenStory() {
  Story_ = std::make_unique<Story>();
}

Program::~Program() {
  Host().SetDisplayLostWork(nullptr);
}

void Program::ReportPictureError(const PictureError& error) {
  std::string text;
  if (!ToCp932(error.what(), text)) text.assign(1, '?');
  Messages_.Inform(text, txt::kPictureErrorCaption);
}

void Program::EndWithBrokenInvariant(const std::string& where) {
  Messages_.Clear();
  Ending_ = true;
  std::string text(txt::kAssertionFailure);
  text += "\r\n";
  text += where;
  Messages_.Ask(text, txt::kAppTitle, MessageButtons::kOk, [this](MessageAnswer) {
    // What was played is kept when the record is still sound.
    if (GameLoaded_) SaveRecordIfSound(Game_->Record);
    End(kBrokenInvariantStatus);
  });
}

void Program::Start() {
  Host().SetDisplayLostWork([this] {
    if (GameLoaded_) SaveRecordIfSound(Game_->Record);
  });
  Host().StopWave();
  SetScreen(Game_->Record, Screen::kTitle);
  LastBlink_ = Host().Milliseconds();
  try {
    DrawTitle(Session_);
    Repaint();
  } catch (const PictureError& error) {
    std::string text;
    if (!ToCp932(error.what(), text)) text = std::string(txt::kTitlePicturePath);
    text += "\r\n";
    text += txt::kPictureErrorEnd;
    EndWithBox(text, txt::kPictureErrorCaption);
  }
}

bool Program::Step() {
  if (Host().Terminating()) return false;
  Host().ProcessMessages(*this);
  if (!Host().Terminating()) Guarded([&] { RunFrameWork(Host().Milliseconds()); });
  return !Host().Terminating();
}

std::uint32_t Program::MillisecondsUntilDue() const {
  if (Host().Terminating()) return 0;
  if (Messages_.Busy()) return kLongestRest;
  const std::uint32_t now = Host().Milliseconds();
  std::uint32_t wait = kLongestRest;
  if (Session_.FlashCountdown > 0) {
    wait = std::min(wait, Until(LastFlash_, kFlashInterval, now));
  } else if (ScreenOf(Game_->Record) == Screen::kTitle && !Ending_) {
    wait = std::min(wait, Until(LastBlink_, kBlinkInterval, now));
  }
  if (Session_.NoticeShown) wait = std::min(wait, Until(NoticeShownAt_, kNoticeTime, now));
  return wait;
}

void Program::RunFrameWork(std::uint32_t now) {
  // A box lies over the window: what is under it waits.
  if (Messages_.Busy()) return;
  if (Session_.NoticeShown && Until(NoticeShownAt_, kNoticeTime, now) == 0) {
    Session_.NoticeShown = false;
    Repaint();
  }
  if (Session_.FlashCountdown > 0) {
    if (Until(LastFlash_, kFlashInterval, now) == 0) FlashStep();
    return;
  }
  if (ScreenOf(Game_->Record) == Screen::kTitle && !Ending_ &&
      Until(LastBlink_, kBlinkInterval, now) == 0) {
    LastBlink_ = now;
    TitleBlink(Session_.MainBitmap);
    Repaint();
  }
}

void Program::Repaint() {
  if (Session_.FlashCountdown > 0) {
    FlashStep();
    return;
  }
  const OffscreenBitmap& main = Session_.MainBitmap;
  Host().CopyToWindow(main.Surface(), 0, 0, main.Width(), main.Height(), 0, 0);
  if (Session_.NoticeShown) {
    const OffscreenBitmap& notice = Session_.NoticeBitmap;
    Host().CopyToWindow(notice.Surface(), 0, 0, notice.Width(), notice.Height(), kNoticeRect.Left,
                        kNoticeRect.Top);
  }
}

void Program::FlashStep() {
  WF_ASSERT(Session_.FlashCountdown > 0, "shell/program");
  LastFlash_ = Host().Milliseconds();
  --Session_.FlashCountdown;
  if (Session_.FlashCountdown <= 0) {
    Repaint();
  } else {
    Host().FillWindow(ScreenRect, PixelRed);
  }
}

void Program::OnPaint() {
  Guarded([&] { Repaint(); });
}

void Program::OnMouseDown(MouseButton button, int x, int y) {
  if (button != MouseButton::kLeft) return;
  Guarded([&] {
    TrackMouse(x, y);
    Click();
  });
}

void Program::OnMouseMove(int x, int y) {
  Guarded([&] {
    Session_.HoverShown = true;
    TrackMouse(x, y);
  });
}

void Program::OnKeyDown(const KeyPress& key) {
  Guarded([&] {
    if (!HandleWindowKey(key)) KeyTable::Dispatch(*this, key);
  });
}

void Program::OnMessageAnswer(MessageAnswer answer) {
  Guarded([&] { Messages_.Answer(answer); });
}

void Program::End(int status) {
  ExitStatus_ = status;
  Ending_ = true;
  Host().Terminate();
}

void Program::EndWithBox(std::string_view text, std::string_view caption) {
  Ending_ = true;
  Messages_.Ask(text, caption, MessageButtons::kOk, [this](MessageAnswer) { End(kFailureStatus); });
}

void Program::PlayCue(std::string_view file_name) {
  Host().PlayWave(file_name, false);
}

void Program::SpeakAskedWord() {
  if (Session_.SpeechOn) Host().SpeakWord(AskedWord(*Game_));
}

void Program::ToggleSpeech() {
  Session_.SpeechOn = !Session_.SpeechOn;
  if (!Session_.SpeechOn) Host().StopSpeech();
  // The rest of the file is read again so that only this setting changes; a file that cannot
  // be written keeps the switch for this run only.
  Settings settings = LoadSettings();
  settings.Speech = Session_.SpeechOn;
  SaveSettings(settings);
  DrawNotice(Session_, Session_.SpeechOn ? txt::kSpeechOnNotice : txt::kSpeechOffNotice);
  NoticeShownAt_ = Host().Milliseconds();
  if (!Messages_.Busy() && Session_.FlashCountdown == 0) Repaint();
}

int RunProgram() {
  Program program;
  program.Start();
  while (program.Step()) Host().WaitForEvents(program.MillisecondsUntilDue());
  Host().StopWave();
  return program.ExitStatus();
}

}  // namespace wf
