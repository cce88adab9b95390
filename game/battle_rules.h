// The rules of a battle: starting a run, drawing a question, judging the answer and deciding
// what follows. They change only the game they are given and return what happened; the shell
// turns that into screens, sounds, the red flash and speech.
#pragma once

#include <optional>
#include <string_view>

#include "game/game.h"

namespace wf {

enum class AnswerKind { kHit, kHitSealed, kMiss, kDontKnow };

// What a rule did, for the shell to show: the screen that follows (already set in the record),
// the answer that was judged, the sound cue to play (a file name, empty for none), whether the
// red flash of a wrong answer starts and whether a new question's word is to be spoken.
struct Outcome {
  Screen Next = Screen::kTitle;
  std::optional<AnswerKind> Answer;
  std::string_view Cue;
  bool Flash = false;
  bool SpeakWord = false;
};

// Click on the stage intro: revives a few words and starts a graded run.
Outcome StartStage(Game& game);
// Click on the defeat screen: revives words as a penalty and starts a graded run.
Outcome RestartStage(Game& game);
// Click on the nightfall screen: an ungraded run over the missed words.
Outcome StartMissedRun(Game& game);
// Row 1..8 of the question screen was clicked.
Outcome AnswerChoice(Game& game, int row);
// "分からない" was clicked.
Outcome AnswerDontKnow(Game& game);
// Click on the answer screen: defeat, next question, nightfall or stage clear.
Outcome ContinueAfterAnswer(Game& game);
Outcome NextQuestion(Game& game);

// The English word of the current question (code page 932).
const std::string& AskedWord(const Game& game);
// The word number shown on choice row 1..8, and the row of the right answer.
int ChoiceWord(const GameData& record, int row);
int CorrectRow(const GameData& record);

// Internal steps, declared for the tests.
void ReviveWord(GameData& record, int stage, int word);
void ReviveStageWords(Game& game, int stage, int percent);
void FillPool(Game& game);
void CountKnown(Game& game);
void DamageWord(GameData& record, int stage, int word);
void HealWord(GameData& record, int stage, int word);
// True when w equals one of Choices[1..k-1].
bool IsChoiceTaken(const GameData& record, int k, int w);

}  // namespace wf
