#include "game/battle_rules.h"

#include <cstdint>
#include <string_view>

#include "draw/screen_common.h"
#include "game/game_data.h"
#include "game/random.h"
#include "game/stage_pools.h"
#include "game/word_tables.h"
#include "shell/main_form.h"
#include "shell/sound_cues.h"
#include "shell/word_speech.h"
#include "support/assertion.h"
#include "texts.h"

namespace wf {
namespace {

constexpr const char* kCheckArea = "UnitStage";
// Stage numbers above this one use all 25 pools (the stage Another).
constexpr int kLastSingleStage = 25;

std::uint8_t& WordLife(int stage, int word) {
  WF_ASSERT(stage >= 1 && stage <= kSourceStageCount, kCheckArea);
  WF_ASSERT(word >= 1 && word <= kMaxStageWords, kCheckArea);
  return CurrentGame.Stages[stage - 1].WordLife[word - 1];
}

const StagePool& PoolOf(int stage) {
  WF_ASSERT(stage >= 1 && stage <= kBattleStageCount, kCheckArea);
  return StagePools[static_cast<std::size_t>(stage - 1)];
}

void PlayCue(std::string_view file_name) {
  SoundCues::PlayWave(file_name, false);
}

// Run start, common to StartStage and RestartStage after their revival step.
void StartGradedRun() {
  CurrentGame.Graded = 1;
  CurrentGame.HP = kStartHitPoints;
  CurrentGame.PoolCount = 0;
  FillPool();
  CurrentGame.KnownCount = 0;
  CountKnown();
  CurrentGame.MissedCount = 0;
}

// The word of the current question (source stage and word number).
struct QuestionWord {
  int stage;
  int word;
};

QuestionWord CurrentWord() {
  const int index = CurrentGame.QuestionIndex;
  WF_ASSERT(index >= 1 && index <= CurrentGame.PoolCount, kCheckArea);
  return {CurrentGame.QuestionStage, CurrentGame.PoolWord[index - 1]};
}

}  // namespace

void ReviveWord(int stage, int word) {
  std::uint8_t& life = WordLife(stage, word);
  if (life == 0) life = 1;
}

void ReviveStageWords(int stage, int percent) {
  const StagePool& pool = PoolOf(stage);
  WF_ASSERT(pool.Count >= 1, kCheckArea);
  for (int i = 0; i < pool.Count; ++i) {
    if (Random(100) < percent) ReviveWord(pool.SourceStage[i], pool.Word[i]);
  }
  const int j = Random(pool.Count);
  ReviveWord(pool.SourceStage[j], pool.Word[j]);
}

void ReviveAllStages(int percent) {
  for (int t = 1; t <= kBattleStageCount; ++t) ReviveStageWords(t, percent);
}

void FillPoolFromStage(int stage) {
  const StagePool& pool = PoolOf(stage);
  for (int i = 0; i < pool.Count; ++i) {
    if (WordLife(pool.SourceStage[i], pool.Word[i]) == 0) continue;
    WF_ASSERT(CurrentGame.PoolCount >= 0 && CurrentGame.PoolCount < kMaxPoolEntries, kCheckArea);
    CurrentGame.PoolWord[CurrentGame.PoolCount] = pool.Word[i];
    CurrentGame.PoolStage[CurrentGame.PoolCount] = pool.SourceStage[i];
    ++CurrentGame.PoolCount;
  }
}

void FillPool() {
  if (CurrentGame.Stage <= kLastSingleStage) {
    FillPoolFromStage(CurrentGame.Stage);
  } else {
    for (int t = 1; t <= kBattleStageCount; ++t) FillPoolFromStage(t);
  }
}

void CountKnownInStage(int stage) {
  const StagePool& pool = PoolOf(stage);
  for (int i = 0; i < pool.Count; ++i) {
    if (WordLife(pool.SourceStage[i], pool.Word[i]) == 0) ++CurrentGame.KnownCount;
  }
}

void CountKnown() {
  if (CurrentGame.Stage <= kLastSingleStage) {
    CountKnownInStage(CurrentGame.Stage);
  } else {
    for (int t = 1; t <= kBattleStageCount; ++t) CountKnownInStage(t);
  }
}

void DamageWord(int stage, int word) {
  std::uint8_t& life = WordLife(stage, word);
  WF_ASSERT(life >= 1, kCheckArea);
  if (CurrentGame.Graded == 1) --life;
}

void HealWord(int stage, int word) {
  std::uint8_t& life = WordLife(stage, word);
  WF_ASSERT(life >= 1, kCheckArea);
  if (CurrentGame.Graded == 1) {
    ++life;
    if (life > kMaxWordLife) life = kMaxWordLife;
  }
}

bool IsChoiceTaken(int k, int w) {
  for (int i = 1; i < k; ++i) {
    if (CurrentGame.Choices[i - 1] == w) return true;
  }
  return false;
}

void StartStage() {
  if (CurrentGame.Stage <= kLastSingleStage) ReviveStageWords(CurrentGame.Stage, 5);
  StartGradedRun();
  if (CurrentGame.PoolCount > 0) {
    NextQuestion();
  } else {
    ContinueAfterAnswer();
  }
}

void RestartStage() {
  if (CurrentGame.Stage <= kLastSingleStage) {
    ReviveStageWords(CurrentGame.Stage, 100);
  } else {
    ReviveAllStages(5);
  }
  StartGradedRun();
  NextQuestion();
}

void StartMissedRun() {
  CurrentGame.Graded = 0;
  CurrentGame.HP = kStartHitPoints;
  CurrentGame.PoolCount = 0;
  WF_ASSERT(CurrentGame.MissedCount >= 0 && CurrentGame.MissedCount <= kMaxPoolEntries, kCheckArea);
  for (int i = 0; i < CurrentGame.MissedCount; ++i) {
    ++CurrentGame.PoolCount;
    CurrentGame.PoolWord[i] = CurrentGame.MissedWord[i];
    CurrentGame.PoolStage[i] = CurrentGame.MissedStage[i];
  }
  CurrentGame.MissedCount = 0;
  NextQuestion();
}

void NextQuestion() {
  WF_ASSERT(CurrentGame.PoolCount >= 1, kCheckArea);
  CurrentGame.QuestionIndex = Random(CurrentGame.PoolCount) + 1;
  CurrentGame.QuestionStage = CurrentGame.PoolStage[CurrentGame.QuestionIndex - 1];
  const int stage = CurrentGame.QuestionStage;
  WF_ASSERT(stage >= 1 && stage <= kSourceStageCount, kCheckArea);
  const int word = CurrentGame.PoolWord[CurrentGame.QuestionIndex - 1];
  const int word_count = StageWordCount[static_cast<std::size_t>(stage - 1)];
  CurrentGame.CorrectChoice = Random(kChoiceCount) + 1;
  for (int k = 1; k <= kChoiceCount; ++k) {
    if (k == CurrentGame.CorrectChoice) {
      CurrentGame.Choices[k - 1] = word;
      continue;
    }
    int w = 0;
    do {
      w = Random(word_count) + 1;
    } while (w == word || IsChoiceTaken(k, w));
    CurrentGame.Choices[k - 1] = w;
  }
  MessageText.clear();
  SetScreenState(ssQuestion);
  SpeakAskedWord();
}

void AnswerChoice(int row) {
  const QuestionWord q = CurrentWord();
  if (row == CurrentGame.CorrectChoice) {
    DamageWord(q.stage, q.word);
    ++CurrentGame.KnownCount;
    RemoveCurrentQuestion();
    PlayCue(txt::kWaveHit);
    MessageText = WordLife(q.stage, q.word) > 0 ? txt::kMessageHit : txt::kMessageHitSealed;
    SetScreenState(ssAnswer);
    return;
  }
  HealWord(q.stage, q.word);
  --CurrentGame.HP;
  AddCurrentToMissed();
  RemoveCurrentQuestion();
  PlayCue(txt::kWaveMiss);
  MessageText = txt::kMessageMiss;
  StartFlash();
  SetScreenState(ssAnswer);
}

void AnswerDontKnow() {
  const QuestionWord q = CurrentWord();
  HealWord(q.stage, q.word);
  AddCurrentToMissed();
  RemoveCurrentQuestion();
  PlayCue(txt::kWaveDontKnow);
  MessageText = txt::kMessageDontKnow;
  SetScreenState(ssAnswer);
}

void ContinueAfterAnswer() {
  if (CurrentGame.HP <= 0) {
    PlayCue(txt::kWaveDead);
    SetScreenState(ssDead);
  } else if (CurrentGame.PoolCount > 0) {
    NextQuestion();
  } else if (CurrentGame.MissedCount > 0) {
    PlayCue(txt::kWaveNightfall);
    SetScreenState(ssNightfall);
  } else {
    if (CurrentGame.Stage <= kLastSingleStage) {
      WF_ASSERT(CurrentGame.Stage >= 1, kCheckArea);
      CurrentGame.Stages[CurrentGame.Stage - 1].Cleared = 1;
    }
    PlayCue(txt::kWaveClear);
    SetScreenState(ssStageClear);
  }
}

}  // namespace wf
