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
  SetScreen(Game_->Record, screen);
  DrawScreen();
}

void Program::ShowOutcome(const Outcome& outcome) {
  if (!outcome.Cue.empty()) PlayCue(outcome.Cue);
  if (outcome.Answer) {
    Session_.MessageText = AnswerMessage(*outcome.Answer);
  } else if (outcome.Next == Screen::kQuestion) {
    Session_.MessageText.clear();
  }
  if (outcome.Flash) Session_.FlashCountdown = kFlashFrames;
  ShowScreen(outcome.Next);
  if (outcome.SpeakWord) SpeakAskedWord();
}

void Program::DrawScreen() {
  Session_.RecordsShown = false;
  const Game& game = *Game_;
  const GameData& record = game.Record;
  switch (ScreenOf(record)) {
    case Screen::kTitle:
      DrawTitle(Session_);
      break;
    case Screen::kStageSelect:
      try {
        DrawStageSelect(game, Session_);
      } catch (const PictureError&) {
        // The complete screen is shown before the error is reported.
        StageSelectFrame(record, Session_);
        Repaint();
        throw;
      }
      StageSelectFrame(record, Session_);
      break;
    case Screen::kStageIntro:
      DrawStageIntro(Session_, record.Stage);
      break;
    case Screen::kQuestion:
      DrawQuestionScreen(game, Session_);
      break;
    case Screen::kAnswer:
      DrawAnswerScreen(game, Session_);
      break;
    case Screen::kDead:
      DrawDeadScreen(Session_, record.Stage);
      break;
    case Screen::kNightfall:
      DrawNightfallScreen(Session_);
      break;
    case Screen::kStageClear:
      DrawStageClearScreen(Session_);
      break;
    case Screen::kStory:
      Story_->StartChapter(record.Stage);
      NextStoryPage();
      return;
    case Screen::kRangeSettings:
      DrawRangeSettings(record, Session_);
      break;
    default:
      AssertionFailure(kCheckArea, __LINE__);
  }
  Repaint();
}

void Program::NextStoryPage() {
  Story_->NextPage();
  StoryPage& page = Story_->Page;
  if (page.Caption) {
    Host().SetCaption(page.Caption->empty() ? txt::kAppTitle : std::string_view(*page.Caption));
    page.Caption.reset();
  }
  if (!page.Sound.empty()) {
    PlayCue(page.Sound);
    page.Sound.clear();
  }
  try {
    DrawStoryChanges(page, Session_);
  } catch (const PictureError&) {
    Repaint();
    throw;
  }
  Repaint();
}

void Program::TrackMouse(int x, int y) {
  Session_.MouseX = x;
  Session_.MouseY = y;
  if (Session_.FlashCountdown > 0) return;
  RedrawHover();
}

void Program::RedrawHover() {
  const GameData& record = Game_->Record;
  switch (ScreenOf(record)) {
    case Screen::kQuestion:
      QuestionRedraw(Session_);
      break;
    case Screen::kAnswer:
      AnswerRedraw(record, Session_);
      break;
    case Screen::kRangeSettings:
      RangeRedraw(record, Session_);
      break;
    case Screen::kStageSelect:
      if (Session_.RecordsShown) return;  // a still picture
      StageSelectFrame(record, Session_);
      break;
    case Screen::kStory: {
      DrawCloseButton(Session_);
      const Rect& r = StoryCloseRect;
      Host().CopyToWindow(std::as_const(Session_.MainBitmap).Surface(), r.Left, r.Top, r.Width(),
                          r.Height(), r.Left, r.Top);
      return;
    }
    default:
      return;
  }
  Repaint();
}

void Program::Click() {
  if (Session_.RecordsShown) {
    CloseRecords();
    return;
  }
  switch (ScreenOf(Game_->Record)) {
    case Screen::kTitle:
      if (!Ending_) StartGame();
      break;
    case Screen::kStageSelect:
      ClickOnStageSelect();
      break;
    case Screen::kStageIntro:
      ShowOutcome(StartStage(*Game_));
      break;
    case Screen::kQuestion:
      ClickOnQuestion();
      break;
    case Screen::kAnswer:
      ShowOutcome(ContinueAfterAnswer(*Game_));
      break;
    case Screen::kDead:
      ShowOutcome(RestartStage(*Game_));
      break;
    case Screen::kNightfall:
      ShowOutcome(StartMissedRun(*Game_));
      break;
    case Screen::kStageClear:
      ShowScreen(Screen::kStory);
      break;
    case Screen::kStory:
      if (MouseInRect(Session_, StoryCloseRect)) {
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
  GameData& record = Game_->Record;
  switch (StageSelectControlAt(record, Session_)) {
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
  GameData& record = Game_->Record;
  if (MouseInRect(Session_, DecideButtonRect)) {
    PlayCue(txt::kWaveGaso);
    BuildBattleStages(record, Game_->BattleStages);
    ShowScreen(Screen::kStageSelect);
    return;
  }
  if (const int level = RangeLevelAt(Session_); level != 0) {
    PlayCue(txt::kWavePopon);
    ChangeRange(record, level);
    RangeRedraw(record, Session_);
    Repaint();
  }
}

void Program::ClickOnQuestion() {
  const int row = QuestionRowAt(Session_);
  if (row >= 1 && row <= kChoiceCount) {
    ShowOutcome(AnswerChoice(*Game_, row));
  } else if (row == kDontKnowRow) {
    ShowOutcome(AnswerDontKnow(*Game_));
  } else if (MouseOnAskedWord(Session_)) {
    SpeakAskedWord();
  }
}

void Program::OpenRecords() {
  if (ScreenOf(Game_->Record) != Screen::kStageSelect || Session_.FlashCountdown > 0) return;
  Session_.RecordsShown = true;
  DrawRecordsScreen(
      Session_.MainBitmap,
      SummarizeProgress(Game_->Record, Game_->BattleStages, Game_->Words, kHardestWordsShown),
      Session_.SpeechOn);
  Repaint();
}

void Program::CloseRecords() {
  if (!Session_.RecordsShown) return;
  Session_.RecordsShown = false;
  StageSelectFrame(Game_->Record, Session_);
  Repaint();
}

void Program::EndStory() {
  PlayCue(txt::kWaveGaso);
  GameData& record = Game_->Record;
  record.Stage = static_cast<std::uint8_t>(std::min(record.Stage + 1, 25));
  Story_->Close();
  Host().SetCaption(txt::kAppTitle);
  ShowScreen(Screen::kStageSelect);
}

}  // namespace wf
