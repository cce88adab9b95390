#include "shell/main_form.h"

#include "draw/battle_screen.h"
#include "draw/range_screen.h"
#include "draw/screen_common.h"
#include "draw/simple_screens.h"
#include "draw/stage_select_screen.h"
#include "draw/story_view.h"
#include "game/battle_rules.h"
#include "game/game_data.h"
#include "game/random.h"
#include "game/saving.h"
#include "script/story.h"
#include "shell/application.h"
#include "shell/key_dispatch.h"
#include "shell/records_view.h"
#include "shell/sound_cues.h"
#include "shell/timers.h"
#include "shell/window_keys.h"
#include "shell/word_speech.h"
#include "support/assertion.h"
#include "texts.h"

namespace wf {

std::int32_t FlashCountdown = 0;
std::int32_t MouseX = 0;
std::int32_t MouseY = 0;

namespace {

constexpr const char* kCheckArea = "UnitForm";

// A picture that fails to load while the game runs (a thumbnail, a story picture) is reported
// and the game goes on; the handler that met it ends there.
void ReportPictureError(const PictureError& error) {
  std::string text;
  if (!ToCp932(error.what(), text)) text = "?";
  Host().ShowMessage(text, txt::kPictureErrorCaption, MessageButtons::kOk);
}

template <typename Handler>
void Guarded(Handler handler) {
  try {
    handler();
  } catch (const PictureError& error) {
    ReportPictureError(error);
  }
}

}  // namespace

void SetScreenState(std::uint8_t state) {
  CurrentGame.ScreenState = state;
  DrawScreen();
}

void DrawScreen() {
  DropRecordsView();
  switch (CurrentGame.ScreenState) {
    case ssTitle:
      DrawTitle();
      break;
    case ssStageSelect:
      DrawStageSelect();
      break;
    case ssStageIntro:
      DrawStageIntro();
      break;
    case ssQuestion:
      DrawQuestionScreen();
      break;
    case ssAnswer:
      DrawAnswerScreen();
      break;
    case ssDead:
      DrawDeadScreen();
      break;
    case ssNightfall:
      DrawNightfallScreen();
      break;
    case ssStageClear:
      DrawStageClearScreen();
      break;
    case ssStory:
      StartStageStory(CurrentGame.Stage);
      NextStoryPage();
      break;
    case ssRangeSettings:
      DrawRangeSettings();
      break;
    default:
      AssertionFailure(kCheckArea, __LINE__);
  }
  RepaintScreen();
}

void RepaintScreen() {
  if (FlashCountdown > 0) {
    FlashStep();
  } else {
    MainBitmap->CopyToPaintBox();
  }
}

void StartFlash() {
  FlashCountdown = 6;
}

void FlashStep() {
  WF_ASSERT(FlashCountdown > 0, kCheckArea);
  --FlashCountdown;
  if (FlashCountdown <= 0) {
    MainBitmap->CopyToPaintBox();
  } else {
    Host().FillWindow({0, 0, Host().ClientWidth(), Host().ClientHeight()}, {255, 0, 0});
  }
}

void FrameTick() {
  if (FlashCountdown > 0) {
    FlashStep();
    return;
  }
  switch (CurrentGame.ScreenState) {
    case ssTitle:
      TitleBlink();
      RepaintScreen();
      break;
    case ssStageSelect:
      if (RecordsShown()) break;  // a still picture: no frame work
      StageSelectFrame();
      RepaintScreen();
      break;
    case ssStory:
      StoryFrame();
      break;
    case ssStageIntro:
    case ssQuestion:
    case ssAnswer:
    case ssDead:
    case ssNightfall:
    case ssStageClear:
    case ssRangeSettings:
      break;
    default:
      AssertionFailure(kCheckArea, __LINE__);
  }
}

void TrackMouse(int x, int y) {
  MouseX = x;
  MouseY = y;
  if (FlashCountdown > 0) return;
  switch (CurrentGame.ScreenState) {
    case ssQuestion:
      QuestionRedraw();
      break;
    case ssAnswer:
      AnswerRedraw();
      break;
    case ssRangeSettings:
      RangeRedraw();
      break;
    default:
      WF_ASSERT(CurrentGame.ScreenState <= ssRangeSettings, kCheckArea);
  }
}

void DispatchClick() {
  if (RecordsShown()) {
    CloseRecords();
    return;
  }
  switch (CurrentGame.ScreenState) {
    case ssTitle:
      Timers::SetTimerInterval("MAIN", 20);
      InitGameData();
      break;
    case ssStageSelect:
      StageSelectClick();
      break;
    case ssStageIntro:
      StartStage();
      break;
    case ssQuestion:
      QuestionClick();
      break;
    case ssAnswer:
      ContinueAfterAnswer();
      break;
    case ssDead:
      RestartStage();
      break;
    case ssNightfall:
      StartMissedRun();
      break;
    case ssStageClear:
      SetScreenState(ssStory);
      break;
    case ssStory:
      if (MouseInRect(StoryCloseRect)) {
        EndStory();
      } else {
        NextStoryPage();
      }
      break;
    case ssRangeSettings:
      RangeClick();
      break;
    default:
      AssertionFailure(kCheckArea, __LINE__);
  }
}

void FormClose() {
  const std::uint8_t state = CurrentGame.ScreenState;
  if (state == ssTitle) return;
  WF_ASSERT(state >= ssStageSelect && state <= ssRangeSettings, kCheckArea);
  SaveGame();
}

namespace {
void MainTimerTick() {
  Guarded(FrameTick);
}
}  // namespace

MainForm::MainForm() : created_time_(Host().Milliseconds()) {
  // The platform opens the window with its 600 × 450 client area centred on the screen and a
  // white background; the whole client area is the paint surface.
  Randomize();
  LoadSpeechSwitch();
  Timers::StartTimers();
  InitScreens();
  OpenStory();
  try {
    SetScreenState(ssTitle);
  } catch (...) {
    FreeScreens();
    CloseStory();
    throw;
  }
  Timers::AddTimer(MainTimerTick, 250, "MAIN");
}

MainForm::~MainForm() {
  FreeScreens();
  CloseStory();
}

void MainForm::OnPaint() {
  Guarded(RepaintScreen);
}

void MainForm::OnMouseDown(MouseButton button, int x, int y) {
  if (button != MouseButton::kLeft) return;
  Guarded([&] {
    TrackMouse(x, y);
    DispatchClick();
  });
}

void MainForm::OnMouseMove(int x, int y) {
  Guarded([&] { TrackMouse(x, y); });
}

void MainForm::OnKeyDown(const KeyPress& key) {
  Guarded([&] {
    if (!HandleWindowKey(key) && !SpeechKey(key) && !RecordsKey(key)) DispatchKey(key);
  });
}

void MainForm::OnClose() {
  Guarded(FormClose);
}

void MainForm::OnSessionEnd() {
  SaveGameWithoutBoxes();
}

int RunProgram() {
  ResetExitStatus();
  Application::Reset();
  SoundCues::StopWave();
  TimersStartup();
  Application::Initialize(txt::kAppTitle);
  int status = 0;
  try {
    std::unique_ptr<MainForm> form;
    try {
      form = std::make_unique<MainForm>();
    } catch (const PictureError& error) {
      std::string text;
      if (!ToCp932(error.what(), text)) text = std::string(txt::kTitlePicturePath);
      text += "\r\n";
      text += txt::kPictureErrorEnd;
      Host().ShowMessage(text, txt::kPictureErrorCaption, MessageButtons::kOk);
      status = 1;
    }
    if (form) {
      Application::SetMainForm(form.get());
      Host().SetDisplayLostWork([] { SaveGameWithoutBoxes(); });
      Application::Run();
      Application::SetMainForm(nullptr);
      status = ExitStatus();
    }
  } catch (const AssertionError&) {
    // The box was shown; what was played is kept when the record is still sound.
    Application::SetMainForm(nullptr);
    SaveGameWithoutBoxes();
    status = 3;
  }
  Host().SetDisplayLostWork(nullptr);
  TimersShutdown();
  SoundCues::StopWave();
  return status;
}

}  // namespace wf
