// The screens of the program: drawing the current one, a click on each, a pointer moving over
// them, and what a rule did turned into sound, message, flash, screen and speech.
#include <algorithm>
#include <utility>

#include "draw/battle_screen.h"
#include "draw/range_screen.h"
#include "draw/records_screen.h"
#include "draw/screen_common.h"
#include "draw/simple_screens.h"
#include "draw/stage_select_screen.h"
#include "draw/story_view.h"
#include "game/progress_summary.h"
#include "game/stage_choice.h"
#include "shell/program.h"
#include "support/assertion.h"
#include "texts.h"

namespace wf {

namespace {
constexpr const char* kCheckArea = "shell/screen_flow";
}  // namespace

void Program::ShowScreen(Screen screen) {
  SetScreen(game_->Record, screen);
  DrawScreen();
}

void Program::ShowOutcome(const Outcome& outcome) {
  if (!outcome.Cue.empty()) PlayCue(outcome.Cue);
  if (outcome.Answer) {
    session_.MessageText = AnswerMessage(*outcome.Answer);
  } else if (outcome.Next == Screen::kQuestion) {
    session_.MessageText.clear();
  }
  if (outcome.Flash) session_.FlashCountdown = kFlashFrames;
  ShowScreen(outcome.Next);
  if (outcome.SpeakWord) SpeakAskedWord();
}

void Program::DrawScreen() {
  session_.RecordsShown = false;
  const Game& game = *game_;
  const GameData& record = game.Record;
  switch (ScreenOf(record)) {
    case Screen::kTitle:
      DrawTitle(session_);
      break;
    case Screen::kStageSelect:
      try {
        DrawStageSelect(game, session_);
      } catch (const PictureError&) {
        // The complete screen is shown before the error is reported.
        StageSelectFrame(record, session_);
        Repaint();
        throw;
      }
      StageSelectFrame(record, session_);
      break;
    case Screen::kStageIntro:
      DrawStageIntro(session_, record.Stage);
      break;
    case Screen::kQuestion:
      DrawQuestionScreen(game, session_);
      break;
    case Screen::kAnswer:
      DrawAnswerScreen(game, session_);
      break;
    case Screen::kDead:
      DrawDeadScreen(session_, record.Stage);
      break;
    case Screen::kNightfall:
      DrawNightfallScreen(session_);
      break;
    case Screen::kStageClear:
      DrawStageClearScreen(session_);
      break;
    case Screen::kStory:
      story_->StartChapter(record.Stage);
      NextStoryPage();
      return;
    case Screen::kRangeSettings:
      DrawRangeSettings(record, session_);
      break;
    default:
      AssertionFailure(kCheckArea, __LINE__);
  }
  Repaint();
}

void Program::NextStoryPage() {
  story_->NextPage();
  StoryPage& page = story_->Page;
  if (page.Caption) {
    Host().SetCaption(page.Caption->empty() ? txt::kAppTitle : std::string_view(*page.Caption));
    page.Caption.reset();
  }
  if (!page.Sound.empty()) {
    PlayCue(page.Sound);
    page.Sound.clear();
  }
  try {
    DrawStoryChanges(page, session_);
  } catch (const PictureError&) {
    Repaint();
    throw;
  }
  Repaint();
}

void Program::TrackMouse(int x, int y) {
  session_.MouseX = x;
  session_.MouseY = y;
  if (session_.FlashCountdown > 0) return;
  RedrawHover();
}

void Program::RedrawHover() {
  const GameData& record = game_->Record;
  switch (ScreenOf(record)) {
    case Screen::kQuestion:
      QuestionRedraw(session_);
      break;
    case Screen::kAnswer:
      AnswerRedraw(record, session_);
      break;
    case Screen::kRangeSettings:
      RangeRedraw(record, session_);
      break;
    case Screen::kStageSelect:
      if (session_.RecordsShown) return;  // a still picture
      StageSelectFrame(record, session_);
      break;
    case Screen::kStory: {
      DrawCloseButton(session_);
      const Rect& r = StoryCloseRect;
      Host().CopyToWindow(std::as_const(session_.MainBitmap).Surface(), r.Left, r.Top, r.Width(), r.Height(),
                          r.Left, r.Top);
      return;
    }
    default:
      return;
  }
  Repaint();
}

void Program::Click() {
  if (session_.RecordsShown) {
    CloseRecords();
    return;
  }
  switch (ScreenOf(game_->Record)) {
    case Screen::kTitle:
      if (!ending_) StartGame();
      break;
    case Screen::kStageSelect:
      ClickOnStageSelect();
      break;
    case Screen::kStageIntro:
      ShowOutcome(StartStage(*game_));
      break;
    case Screen::kQuestion:
      ClickOnQuestion();
      break;
    case Screen::kAnswer:
      ShowOutcome(ContinueAfterAnswer(*game_));
      break;
    case Screen::kDead:
      ShowOutcome(RestartStage(*game_));
      break;
    case Screen::kNightfall:
      ShowOutcome(StartMissedRun(*game_));
      break;
    case Screen::kStageClear:
      ShowScreen(Screen::kStory);
      break;
    case Screen::kStory:
      if (MouseInRect(session_, StoryCloseRect)) {
        EndStory();
      } else {
        NextStoryPage();
      }
      break;
    case Screen::kRangeSettings:
      ClickOnRange();
      break;
    default:
      AssertionFailure(kCheckArea, __LINE__);
  }
}

void Program::ClickOnStageSelect() {
  GameData& record = game_->Record;
  switch (StageSelectControlAt(record, session_)) {
    case StageSelectControl::kThumbnail:
      ShowScreen(Screen::kStageIntro);
      break;
    case StageSelectControl::kPrevStage:
      PlayCue(txt::kWavePopon);
      --record.Stage;
      DrawScreen();
      break;
    case StageSelectControl::kNextStage:
      PlayCue(txt::kWavePopon);
      ++record.Stage;
      DrawScreen();
      break;
    case StageSelectControl::kConfig:
      PlayCue(txt::kWaveGaso);
      ShowScreen(Screen::kRangeSettings);
      break;
    case StageSelectControl::kRecords:
      PlayCue(txt::kWavePopon);
      OpenRecords();
      break;
    case StageSelectControl::kNone:
      break;
  }
}

void Program::ClickOnRange() {
  GameData& record = game_->Record;
  if (MouseInRect(session_, DecideButtonRect)) {
    PlayCue(txt::kWaveGaso);
    BuildStagePools(record, game_->Pools);
    ShowScreen(Screen::kStageSelect);
    return;
  }
  if (const int level = RangeLevelAt(session_); level != 0) {
    PlayCue(txt::kWavePopon);
    ChangeRange(record, level);
    RangeRedraw(record, session_);
    Repaint();
  }
}

void Program::ClickOnQuestion() {
  const int row = QuestionRowAt(session_);
  if (row >= 1 && row <= kChoiceCount) {
    ShowOutcome(AnswerChoice(*game_, row));
  } else if (row == kDontKnowRow) {
    ShowOutcome(AnswerDontKnow(*game_));
  } else if (MouseOnAskedWord(session_)) {
    SpeakAskedWord();
  }
}

void Program::OpenRecords() {
  if (ScreenOf(game_->Record) != Screen::kStageSelect || session_.FlashCountdown > 0) return;
  session_.RecordsShown = true;
  DrawRecordsScreen(
      session_.MainBitmap,
      SummarizeProgress(game_->Record, game_->Pools, game_->Words, kHardestWordsShown),
      session_.SpeechOn);
  Repaint();
}

void Program::CloseRecords() {
  if (!session_.RecordsShown) return;
  session_.RecordsShown = false;
  StageSelectFrame(game_->Record, session_);
  Repaint();
}

void Program::EndStory() {
  PlayCue(txt::kWaveGaso);
  GameData& record = game_->Record;
  record.Stage = static_cast<std::uint8_t>(std::min(record.Stage + 1, 25));
  story_->Close();
  Host().SetCaption(txt::kAppTitle);
  ShowScreen(Screen::kStageSelect);
}

}  // namespace wf
