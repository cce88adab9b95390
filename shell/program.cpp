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

Program::Program() : game_(std::make_unique<Game>()) {
  game_->Random.SeedFromClock();
  OpenStory();
  session_.SpeechOn = LoadSettings().speech;
  Host().SetCaption(txt::kAppTitle);
}

void Program::OpenStory() {
  story_ = std::make_unique<Story>();
}

Program::~Program() {
  Host().SetDisplayLostWork(nullptr);
}

void Program::ReportPictureError(const PictureError& error) {
  std::string text;
  if (!ToCp932(error.what(), text)) text.assign(1, '?');
  messages_.Inform(text, txt::kPictureErrorCaption);
}

void Program::EndWithBrokenInvariant(const std::string& where) {
  messages_.Clear();
  ending_ = true;
  std::string text(txt::kAssertionFailure);
  text += "\r\n";
  text += where;
  messages_.Ask(text, txt::kAppTitle, MessageButtons::kOk, [this](MessageAnswer) {
    // What was played is kept when the record is still sound.
    if (game_loaded_) SaveRecordIfSound(game_->Record);
    End(kBrokenInvariantStatus);
  });
}

void Program::Start() {
  Host().SetDisplayLostWork([this] {
    if (game_loaded_) SaveRecordIfSound(game_->Record);
  });
  Host().StopWave();
  SetScreen(game_->Record, Screen::kTitle);
  last_blink_ = Host().Milliseconds();
  try {
    DrawTitle(session_);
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
  if (messages_.Busy()) return kLongestRest;
  const std::uint32_t now = Host().Milliseconds();
  std::uint32_t wait = kLongestRest;
  if (session_.FlashCountdown > 0) {
    wait = std::min(wait, Until(last_flash_, kFlashInterval, now));
  } else if (ScreenOf(game_->Record) == Screen::kTitle && !ending_) {
    wait = std::min(wait, Until(last_blink_, kBlinkInterval, now));
  }
  if (session_.NoticeShown) wait = std::min(wait, Until(notice_shown_at_, kNoticeTime, now));
  return wait;
}

void Program::RunFrameWork(std::uint32_t now) {
  // A box lies over the window: what is under it waits.
  if (messages_.Busy()) return;
  if (session_.NoticeShown && Until(notice_shown_at_, kNoticeTime, now) == 0) {
    session_.NoticeShown = false;
    Repaint();
  }
  if (session_.FlashCountdown > 0) {
    if (Until(last_flash_, kFlashInterval, now) == 0) FlashStep();
    return;
  }
  if (ScreenOf(game_->Record) == Screen::kTitle && !ending_ &&
      Until(last_blink_, kBlinkInterval, now) == 0) {
    last_blink_ = now;
    TitleBlink(session_.MainBitmap);
    Repaint();
  }
}

void Program::Repaint() {
  if (session_.FlashCountdown > 0) {
    FlashStep();
    return;
  }
  const OffscreenBitmap& main = session_.MainBitmap;
  Host().CopyToWindow(main.Surface(), 0, 0, main.Width(), main.Height(), 0, 0);
  if (session_.NoticeShown) {
    const OffscreenBitmap& notice = session_.NoticeBitmap;
    Host().CopyToWindow(notice.Surface(), 0, 0, notice.Width(), notice.Height(),
                        kNoticeRect.Left, kNoticeRect.Top);
  }
}

void Program::FlashStep() {
  WF_ASSERT(session_.FlashCountdown > 0, "shell/program");
  last_flash_ = Host().Milliseconds();
  --session_.FlashCountdown;
  if (session_.FlashCountdown <= 0) {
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
    session_.HoverShown = true;
    TrackMouse(x, y);
  });
}

void Program::OnKeyDown(const KeyPress& key) {
  Guarded([&] {
    if (!HandleWindowKey(key)) KeyTable::Dispatch(*this, key);
  });
}

void Program::OnMessageAnswer(MessageAnswer answer) {
  Guarded([&] { messages_.Answer(answer); });
}

void Program::End(int status) {
  exit_status_ = status;
  ending_ = true;
  Host().Terminate();
}

void Program::EndWithBox(std::string_view text, std::string_view caption) {
  ending_ = true;
  messages_.Ask(text, caption, MessageButtons::kOk,
                [this](MessageAnswer) { End(kFailureStatus); });
}

void Program::PlayCue(std::string_view file_name) {
  Host().PlayWave(file_name, false);
}

void Program::SpeakAskedWord() {
  if (session_.SpeechOn) Host().SpeakWord(AskedWord(*game_));
}

void Program::ToggleSpeech() {
  session_.SpeechOn = !session_.SpeechOn;
  if (!session_.SpeechOn) Host().StopSpeech();
  // The rest of the file is read again so that only this setting changes; a file that cannot
  // be written keeps the switch for this run only.
  Settings settings = LoadSettings();
  settings.speech = session_.SpeechOn;
  SaveSettings(settings);
  DrawNotice(session_, session_.SpeechOn ? txt::kSpeechOnNotice : txt::kSpeechOffNotice);
  notice_shown_at_ = Host().Milliseconds();
  if (!messages_.Busy() && session_.FlashCountdown == 0) Repaint();
}

int RunProgram() {
  Program program;
  program.Start();
  while (program.Step()) Host().WaitForEvents(program.MillisecondsUntilDue());
  Host().StopWave();
  return program.ExitStatus();
}

}  // namespace wf
