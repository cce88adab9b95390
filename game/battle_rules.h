// The rules of a battle: starting a run, drawing a question, judging the answer and deciding
// what follows. They change CurrentGame, MessageText and the screen state.
#pragma once

namespace wf {

// Click on the stage intro: revives a few words and starts a graded run.
void StartStage();
// Click on the defeat screen: revives words as a penalty and starts a graded run.
void RestartStage();
// Click on the nightfall screen: an ungraded run over the missed words.
void StartMissedRun();
// Row 1..8 of the question screen was clicked.
void AnswerChoice(int row);
// "分からない" was clicked.
void AnswerDontKnow();
// Click on the answer screen: defeat, next question, nightfall or stage clear.
void ContinueAfterAnswer();
void NextQuestion();

// Internal steps, declared for the tests.
void ReviveWord(int stage, int word);
void ReviveStageWords(int stage, int percent);
void ReviveAllStages(int percent);
void FillPoolFromStage(int stage);
void FillPool();
void CountKnownInStage(int stage);
void CountKnown();
void DamageWord(int stage, int word);
void HealWord(int stage, int word);
// True when w equals one of Choices[1..k-1].
bool IsChoiceTaken(int k, int w);

}  // namespace wf
