#include "game/battle_rules.h"

#include <cstdint>

#include "game/battle_stages.h"
#include "support/assertion.h"
#include "texts.h"

namespace wf {
namespace {

constexpr const char* kCheckArea = "game/battle_rules";
// Stage numbers above this one use all 25 pools (the stage Another).
constexpr int kLastSingleStage = 25;

std::uint8_t& WordLife(GameData& record, int stage, int word) {
  WF_ASSERT(stage >= 1 && stage <= kSourceStageCount, kCheckArea);
  WF_ASSERT(word >= 1 && word <= kMaxStageWords, kCheckArea);
  return record.Stages[stage - 1].WordLife[word - 1];
}

const BattleStageWords& BattleStageOf(const Game& game, int stage) {
  WF_ASSERT(stage >= 1 && stage <= kBattleStageCount, kCheckArea);
  return game.BattleStages[static_cast<std::size_t>(stage - 1)];
}

Outcome ShowScreen(GameData& record, Screen screen, std::string_view cue = {}) {
  SetScreen(record, screen);
  Outcome outcome;
  outcome.Next = screen;
  outcome.Cue = cue;
  return outcome;
}

// Run start, common to StartStage and RestartStage after their revival step.
void StartGradedRun(Game& game) {
  GameData& record = game.Record;
  record.Graded = 1;
  record.HP = kStartHitPoints;
  record.PoolCount = 0;
  FillPool(game);
  record.KnownCount = 0;
  CountKnown(game);
  record.MissedCount = 0;
}

// The word of the current question (source stage and word number).
struct QuestionWord {
  int Stage;
  int Word;
};

QuestionWord CurrentWord(const GameData& record) {
  const int index = record.QuestionIndex;
  WF_ASSERT(index >= 1 && index <= record.PoolCount, kCheckArea);
  return {record.QuestionStage, record.PoolWord[index - 1]};
}

void FillPoolFromStage(Game& game, int stage) {
  GameData& record = game.Record;
  const BattleStageWords& pool = BattleStageOf(game, stage);
  for (int i = 0; i < pool.Count; ++i) {
    if (WordLife(record, pool.SourceStage[i], pool.Word[i]) == 0) continue;
    WF_ASSERT(record.PoolCount >= 0 && record.PoolCount < kMaxPoolEntries, kCheckArea);
    record.PoolWord[record.PoolCount] = pool.Word[i];
    record.PoolStage[record.PoolCount] = pool.SourceStage[i];
    ++record.PoolCount;
  }
}

void CountKnownInStage(Game& game, int stage) {
  const BattleStageWords& pool = BattleStageOf(game, stage);
  for (int i = 0; i < pool.Count; ++i) {
    if (WordLife(game.Record, pool.SourceStage[i], pool.Word[i]) == 0) ++game.Record.KnownCount;
  }
}

// Every battle stage the current stage asks: one, or all 25 for the stage Another.
template <typename Action>
void ForEachAskedStage(const GameData& record, Action action) {
  if (record.Stage <= kLastSingleStage) {
    action(static_cast<int>(record.Stage));
  } else {
    for (int t = 1; t <= kBattleStageCount; ++t) action(t);
  }
}

}  // namespace

void ReviveWord(GameData& record, int stage, int word) {
  std::uint8_t& life = WordLife(record, stage, word);
  if (life == 0) life = 1;
}

void ReviveStageWords(Game& game, int stage, int percent) {
  const BattleStageWords& pool = BattleStageOf(game, stage);
  WF_ASSERT(pool.Count >= 1, kCheckArea);
  for (int i = 0; i < pool.Count; ++i) {
    if (game.Random.Next(100) < percent) ReviveWord(game.Record, pool.SourceStage[i], pool.Word[i]);
  }
  const int j = game.Random.Next(pool.Count);
  ReviveWord(game.Record, pool.SourceStage[j], pool.Word[j]);
}

void FillPool(Game& game) {
  ForEachAskedStage(game.Record, [&](int stage) { FillPoolFromStage(game, stage); });
}

void CountKnown(Game& game) {
  ForEachAskedStage(game.Record, [&](int stage) { CountKnownInStage(game, stage); });
}

void DamageWord(GameData& record, int stage, int word) {
  std::uint8_t& life = WordLife(record, stage, word);
  WF_ASSERT(life >= 1, kCheckArea);
  if (record.Graded == 1) --life;
}

void HealWord(GameData& record, int stage, int word) {
  std::uint8_t& life = WordLife(record, stage, word);
  WF_ASSERT(life >= 1, kCheckArea);
  if (record.Graded == 1) {
    ++life;
    if (life > kMaxWordLife) life = kMaxWordLife;
  }
}

bool IsChoiceTaken(const GameData& record, int k, int w) {
  for (int i = 1; i < k; ++i) {
    if (record.Choices[i - 1] == w) return true;
  }
  return false;
}

int ChoiceWord(const GameData& record, int row) {
  WF_ASSERT(row >= 1 && row <= kChoiceCount, kCheckArea);
  const int word = record.Choices[row - 1];
  WF_ASSERT(word >= 1 && word <= kMaxStageWords, kCheckArea);
  return word;
}

int CorrectRow(const GameData& record) {
  const int row = record.CorrectChoice;
  WF_ASSERT(row >= 1 && row <= kChoiceCount, kCheckArea);
  return row;
}

const std::string& AskedWord(const Game& game) {
  const int stage = game.Record.QuestionStage;
  WF_ASSERT(stage >= 1 && stage <= kSourceStageCount, kCheckArea);
  const SourceStageWords& words = game.Words[static_cast<std::size_t>(stage - 1)];
  return words
      .Words[static_cast<std::size_t>(ChoiceWord(game.Record, CorrectRow(game.Record)) - 1)];
}

Outcome StartStage(Game& game) {
  if (game.Record.Stage <= kLastSingleStage) ReviveStageWords(game, game.Record.Stage, 5);
  StartGradedRun(game);
  return game.Record.PoolCount > 0 ? NextQuestion(game) : ContinueAfterAnswer(game);
}

Outcome RestartStage(Game& game) {
  if (game.Record.Stage <= kLastSingleStage) {
    ReviveStageWords(game, game.Record.Stage, 100);
  } else {
    for (int t = 1; t <= kBattleStageCount; ++t) ReviveStageWords(game, t, 5);
  }
  StartGradedRun(game);
  return NextQuestion(game);
}

Outcome StartMissedRun(Game& game) {
  GameData& record = game.Record;
  record.Graded = 0;
  record.HP = kStartHitPoints;
  record.PoolCount = 0;
  WF_ASSERT(record.MissedCount >= 0 && record.MissedCount <= kMaxPoolEntries, kCheckArea);
  for (int i = 0; i < record.MissedCount; ++i) {
    ++record.PoolCount;
    record.PoolWord[i] = record.MissedWord[i];
    record.PoolStage[i] = record.MissedStage[i];
  }
  record.MissedCount = 0;
  return NextQuestion(game);
}

Outcome NextQuestion(Game& game) {
  GameData& record = game.Record;
  WF_ASSERT(record.PoolCount >= 1, kCheckArea);
  record.QuestionIndex = game.Random.Next(record.PoolCount) + 1;
  record.QuestionStage = record.PoolStage[record.QuestionIndex - 1];
  const int stage = record.QuestionStage;
  WF_ASSERT(stage >= 1 && stage <= kSourceStageCount, kCheckArea);
  const int word = record.PoolWord[record.QuestionIndex - 1];
  const int word_count = StageWordCount[static_cast<std::size_t>(stage - 1)];
  record.CorrectChoice = game.Random.Next(kChoiceCount) + 1;
  for (int k = 1; k <= kChoiceCount; ++k) {
    if (k == record.CorrectChoice) {
      record.Choices[k - 1] = word;
      continue;
    }
    int w = 0;
    do {
      w = game.Random.Next(word_count) + 1;
    } while (w == word || IsChoiceTaken(record, k, w));
    record.Choices[k - 1] = w;
  }
  Outcome outcome = ShowScreen(record, Screen::kQuestion);
  outcome.SpeakWord = true;
  return outcome;
}

Outcome AnswerChoice(Game& game, int row) {
  GameData& record = game.Record;
  const QuestionWord q = CurrentWord(record);
  if (row == record.CorrectChoice) {
    DamageWord(record, q.Stage, q.Word);
    ++record.KnownCount;
    RemoveCurrentQuestion(record);
    Outcome outcome = ShowScreen(record, Screen::kAnswer, txt::kWaveHit);
    outcome.Answer =
        WordLife(record, q.Stage, q.Word) > 0 ? AnswerKind::kHit : AnswerKind::kHitSealed;
    return outcome;
  }
  HealWord(record, q.Stage, q.Word);
  --record.HP;
  AddCurrentToMissed(record);
  RemoveCurrentQuestion(record);
  Outcome outcome = ShowScreen(record, Screen::kAnswer, txt::kWaveMiss);
  outcome.Answer = AnswerKind::kMiss;
  outcome.Flash = true;
  return outcome;
}

Outcome AnswerDontKnow(Game& game) {
  GameData& record = game.Record;
  const QuestionWord q = CurrentWord(record);
  HealWord(record, q.Stage, q.Word);
  AddCurrentToMissed(record);
  RemoveCurrentQuestion(record);
  Outcome outcome = ShowScreen(record, Screen::kAnswer, txt::kWaveDontKnow);
  outcome.Answer = AnswerKind::kDontKnow;
  return outcome;
}

Outcome ContinueAfterAnswer(Game& game) {
  GameData& record = game.Record;
  if (record.HP <= 0) return ShowScreen(record, Screen::kDead, txt::kWaveDead);
  if (record.PoolCount > 0) return NextQuestion(game);
  if (record.MissedCount > 0) return ShowScreen(record, Screen::kNightfall, txt::kWaveNightfall);
  if (record.Stage <= kLastSingleStage) {
    WF_ASSERT(record.Stage >= 1, kCheckArea);
    record.Stages[record.Stage - 1].Cleared = 1;
  }
  return ShowScreen(record, Screen::kStageClear, txt::kWaveClear);
}

}  // namespace wf
