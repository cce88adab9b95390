#include "shell/unit_form.h"

#include "draw/battle_screen.h"
#include "draw/range_screen.h"
#include "draw/simple_screens.h"
#include "draw/stage_select_screen.h"
#include "draw/story_view.h"
#include "draw/unit_paint.h"
#include "game/game_data.h"
#include "game/random.h"
#include "game/saving.h"
#include "game/unit_stage.h"
#include "script/unit_story.h"
#include "shell/application.h"
#include "shell/kiln_timer.h"
#include "shell/kiln_wave.h"
#include "support/assertion.h"
#include "texts.h"

namespace wf {

std::int32_t FlashCountdown = 0;
std::int32_t MouseX = 0;
std::int32_t MouseY = 0;

namespace {

constexpr const char* kUnit = "UnitForm";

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
  GameData.ScreenState = state;
  DrawScreen();
}

void DrawScreen() {
  switch (GameData.ScreenState) {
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
      StartStageStory(GameData.Stage);
      NextStoryPage();
      break;
    case ssRangeSettings:
      DrawRangeSettings();
      break;
    default:
      AssertionFailure(kUnit, __LINE__);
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
  KILN_ASSERT(FlashCountdown > 0, kUnit);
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
  switch (GameData.ScreenState) {
    case ssTitle:
      TitleBlink();
      RepaintScreen();
      break;
    case ssStageSelect:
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
      AssertionFailure(kUnit, __LINE__);
  }
}

void TrackMouse(int x, int y) {
  MouseX = x;
  MouseY = y;
  if (FlashCountdown > 0) return;
  switch (GameData.ScreenState) {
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
      KILN_ASSERT(GameData.ScreenState <= ssRangeSettings, kUnit);
  }
}

void DispatchClick() {
  switch (GameData.ScreenState) {
    case ssTitle:
      TKilnTimer::SetTimerInterval("MAIN", 20);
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
      AssertionFailure(kUnit, __LINE__);
  }
}

void FormClose() {
  const std::uint8_t state = GameData.ScreenState;
  if (state == ssTitle) return;
  KILN_ASSERT(state >= ssStageSelect && state <= ssRangeSettings, kUnit);
  SaveGame();
}

namespace {
void MainTimerTick() {
  Guarded(FrameTick);
}
}  // namespace

TFormMain::TFormMain() : created_time_(Host().Milliseconds()) {
  // The platform opens the window with its 600 × 450 client area centred on the screen and a
  // white background; the whole client area is the paint surface.
  Randomize();
  TKilnTimer::StartTimers();
  InitScreens();
  OpenStory();
  try {
    SetScreenState(ssTitle);
  } catch (...) {
    FreeScreens();
    CloseStory();
    throw;
  }
  TKilnTimer::AddTimer(MainTimerTick, 250, "MAIN");
}

TFormMain::~TFormMain() {
  FreeScreens();
  CloseStory();
}

void TFormMain::OnPaint() {
  Guarded(RepaintScreen);
}

void TFormMain::OnMouseDown(MouseButton button, int x, int y) {
  if (button != MouseButton::kLeft) return;
  Guarded([&] {
    TrackMouse(x, y);
    DispatchClick();
  });
}

void TFormMain::OnMouseMove(int x, int y) {
  Guarded([&] { TrackMouse(x, y); });
}

void TFormMain::OnClose() {
  Guarded(FormClose);
}

int RunProgram() {
  ResetExitStatus();
  Application::Reset();
  TKilnWave::StopWave();
  KilnTimerStartup();
  Application::Initialize(txt::kAppTitle);
  int status = 0;
  try {
    std::unique_ptr<TFormMain> form;
    try {
      form = std::make_unique<TFormMain>();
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
      Application::Run();
      Application::SetMainForm(nullptr);
      status = ExitStatus();
    }
  } catch (const AssertionError&) {
    Application::SetMainForm(nullptr);
    status = 3;
  }
  KilnTimerShutdown();
  TKilnWave::StopWave();
  return status;
}

}  // namespace wf
