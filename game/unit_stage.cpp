#include "game/unit_stage.h"

#include <cstdint>
#include <string_view>

#include "draw/unit_paint.h"
#include "game/game_data.h"
#include "game/random.h"
#include "game/stage_pools.h"
#include "game/word_tables.h"
#include "shell/kiln_wave.h"
#include "shell/unit_form.h"
#include "support/assertion.h"
#include "texts.h"

namespace wf {
namespace {

constexpr const char* kUnit = "UnitStage";
// Stage numbers above this one use all 25 pools (the stage Another).
constexpr int kLastSingleStage = 25;

std::uint8_t& WordLife(int stage, int word) {
  KILN_ASSERT(stage >= 1 && stage <= kSourceStageCount, kUnit);
  KILN_ASSERT(word >= 1 && word <= kMaxStageWords, kUnit);
  return GameData.Stages[stage - 1].WordLife[word - 1];
}

const TStagePool& PoolOf(int stage) {
  KILN_ASSERT(stage >= 1 && stage <= kBattleStageCount, kUnit);
  return StagePools[static_cast<std::size_t>(stage - 1)];
}

void PlayCue(std::string_view file_name) {
  TKilnWave::PlayWave(file_name, false);
}

// Run start, common to StartStage and RestartStage after their revival step.
void StartGradedRun() {
  GameData.Graded = 1;
  GameData.HP = 3;
  GameData.PoolCount = 0;
  FillPool();
  GameData.KnownCount = 0;
  CountKnown();
  GameData.MissedCount = 0;
}

// The word of the current question (source stage and word number).
struct QuestionWord {
  int stage;
  int word;
};

QuestionWord CurrentWord() {
  const int index = GameData.QuestionIndex;
  KILN_ASSERT(index >= 1 && index <= GameData.PoolCount, kUnit);
  return {GameData.QuestionStage, GameData.PoolWord[index - 1]};
}

}  // namespace

void ReviveWord(int stage, int word) {
  std::uint8_t& life = WordLife(stage, word);
  if (life == 0) life = 1;
}

void ReviveStageWords(int stage, int percent) {
  const TStagePool& pool = PoolOf(stage);
  KILN_ASSERT(pool.Count >= 1, kUnit);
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
  const TStagePool& pool = PoolOf(stage);
  for (int i = 0; i < pool.Count; ++i) {
    if (WordLife(pool.SourceStage[i], pool.Word[i]) == 0) continue;
    KILN_ASSERT(GameData.PoolCount >= 0 && GameData.PoolCount < kMaxPoolEntries, kUnit);
    GameData.PoolWord[GameData.PoolCount] = pool.Word[i];
    GameData.PoolStage[GameData.PoolCount] = pool.SourceStage[i];
    ++GameData.PoolCount;
  }
}

void FillPool() {
  if (GameData.Stage <= kLastSingleStage) {
    FillPoolFromStage(GameData.Stage);
  } else {
    for (int t = 1; t <= kBattleStageCount; ++t) FillPoolFromStage(t);
  }
}

void CountKnownInStage(int stage) {
  const TStagePool& pool = PoolOf(stage);
  for (int i = 0; i < pool.Count; ++i) {
    if (WordLife(pool.SourceStage[i], pool.Word[i]) == 0) ++GameData.KnownCount;
  }
}

void CountKnown() {
  if (GameData.Stage <= kLastSingleStage) {
    CountKnownInStage(GameData.Stage);
  } else {
    for (int t = 1; t <= kBattleStageCount; ++t) CountKnownInStage(t);
  }
}

void DamageWord(int stage, int word) {
  std::uint8_t& life = WordLife(stage, word);
  KILN_ASSERT(life >= 1, kUnit);
  if (GameData.Graded == 1) --life;
}

void HealWord(int stage, int word) {
  std::uint8_t& life = WordLife(stage, word);
  KILN_ASSERT(life >= 1, kUnit);
  if (GameData.Graded == 1) {
    ++life;
    if (life > kMaxWordLife) life = kMaxWordLife;
  }
}

bool IsChoiceTaken(int k, int w) {
  for (int i = 1; i < k; ++i) {
    if (GameData.Choices[i - 1] == w) return true;
  }
  return false;
}

void StartStage() {
  if (GameData.Stage <= kLastSingleStage) ReviveStageWords(GameData.Stage, 5);
  StartGradedRun();
  if (GameData.PoolCount > 0) {
    NextQuestion();
  } else {
    ContinueAfterAnswer();
  }
}

void RestartStage() {
  if (GameData.Stage <= kLastSingleStage) {
    ReviveStageWords(GameData.Stage, 100);
  } else {
    ReviveAllStages(5);
  }
  StartGradedRun();
  NextQuestion();
}

void StartMissedRun() {
  GameData.Graded = 0;
  GameData.HP = 3;
  GameData.PoolCount = 0;
  KILN_ASSERT(GameData.MissedCount >= 0 && GameData.MissedCount <= kMaxPoolEntries, kUnit);
  for (int i = 0; i < GameData.MissedCount; ++i) {
    ++GameData.PoolCount;
    GameData.PoolWord[i] = GameData.MissedWord[i];
    GameData.PoolStage[i] = GameData.MissedStage[i];
  }
  GameData.MissedCount = 0;
  NextQuestion();
}

void NextQuestion() {
  KILN_ASSERT(GameData.PoolCount >= 1, kUnit);
  GameData.QuestionIndex = Random(GameData.PoolCount) + 1;
  GameData.QuestionStage = GameData.PoolStage[GameData.QuestionIndex - 1];
  const int stage = GameData.QuestionStage;
  KILN_ASSERT(stage >= 1 && stage <= kSourceStageCount, kUnit);
  const int word = GameData.PoolWord[GameData.QuestionIndex - 1];
  const int word_count = StageWordCount[static_cast<std::size_t>(stage - 1)];
  GameData.CorrectChoice = Random(kChoiceCount) + 1;
  for (int k = 1; k <= kChoiceCount; ++k) {
    if (k == GameData.CorrectChoice) {
      GameData.Choices[k - 1] = word;
      continue;
    }
    int w = 0;
    do {
      w = Random(word_count) + 1;
    } while (w == word || IsChoiceTaken(k, w));
    GameData.Choices[k - 1] = w;
  }
  MessageText.clear();
  SetScreenState(ssQuestion);
}

void AnswerChoice(int row) {
  const QuestionWord q = CurrentWord();
  if (row == GameData.CorrectChoice) {
    DamageWord(q.stage, q.word);
    ++GameData.KnownCount;
    RemoveCurrentQuestion();
    PlayCue(txt::kWaveHit);
    MessageText = WordLife(q.stage, q.word) > 0 ? txt::kMessageHit : txt::kMessageHitSealed;
    SetScreenState(ssAnswer);
    return;
  }
  HealWord(q.stage, q.word);
  --GameData.HP;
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
  if (GameData.HP <= 0) {
    PlayCue(txt::kWaveDead);
    SetScreenState(ssDead);
  } else if (GameData.PoolCount > 0) {
    NextQuestion();
  } else if (GameData.MissedCount > 0) {
    PlayCue(txt::kWaveNightfall);
    SetScreenState(ssNightfall);
  } else {
    if (GameData.Stage <= kLastSingleStage) {
      KILN_ASSERT(GameData.Stage >= 1, kUnit);
      GameData.Stages[GameData.Stage - 1].Cleared = 1;
    }
    PlayCue(txt::kWaveClear);
    SetScreenState(ssStageClear);
  }
}

}  // namespace wf
