// The rules of a battle: runs, questions, hits, misses, "分からない" and the end of a run.
#include <set>

#include "game/battle_rules.h"
#include "support/assertion.h"
#include "tests/game/battle_fixture.h"
#include "texts.h"

namespace wf::test {
namespace {

using BattleRules = BattleTest;

// What a rule returned for the shell: the next screen (also set in the record), the sound cue,
// the judged answer and the red flash.
void ExpectOutcome(const Outcome& outcome, const GameData& record, Screen next,
                   std::string_view cue, std::optional<AnswerKind> answer = {},
                   bool flash = false) {
  // Both the returned screen and the screen stored in the record are checked, so a rule that
  // returns one screen but stores another fails here.
  EXPECT_EQ(outcome.Next, next);
  EXPECT_EQ(ScreenOf(record), next);
  EXPECT_EQ(outcome.Cue, cue);
  EXPECT_EQ(outcome.Answer, answer);
  EXPECT_EQ(outcome.Flash, flash);
  // SpeakWord must be true exactly when the next screen is a question: every rule that moves on to
  // a new question asks for the word to be spoken, and no other outcome may.
  EXPECT_EQ(outcome.SpeakWord, next == Screen::kQuestion) << "a new question's word is spoken";
}

TEST_F(BattleRules, AStageWithEveryWordSealedRevivesAFewWordsInPoolOrderAndAsksOne) {
  // Several stages and seeds are tried because which sealed words come back depends on the random
  // generator.
  for (int stage : {1, 13, 25}) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
      SCOPED_TRACE("stage " + std::to_string(stage) + " seed " + std::to_string(seed));
      Game_.Random.Seed(seed);
      SetPoolLives(stage, 0);
      CurrentGame_.Stage = static_cast<std::uint8_t>(stage);
      const Outcome outcome = StartStage(Game_);
      ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kQuestion);
      EXPECT_EQ(outcome.Next, Screen::kQuestion);
      EXPECT_TRUE(outcome.SpeakWord);
      EXPECT_FALSE(outcome.Answer.has_value());
      EXPECT_TRUE(outcome.Cue.empty());
      const BattleStageWords& pool = Pool(stage);
      EXPECT_GE(CurrentGame_.PoolCount, 1);
      // A revived stage holds at least one word and fewer than a quarter of its pool, so the start
      // brings back only some of the sealed words.
      EXPECT_LT(CurrentGame_.PoolCount, pool.Count / 4) << "about 5 % come back, not all";
      EXPECT_EQ(CurrentGame_.KnownCount + CurrentGame_.PoolCount, pool.Count)
          << "every word of the stage is either known or asked";
      // The question pool is the revived words in the stage pool's order.
      int from = 0;
      for (int k = 0; k < CurrentGame_.PoolCount; ++k) {
        while (from < pool.Count && !(pool.Word[from] == CurrentGame_.PoolWord[k] &&
                                      pool.SourceStage[from] == CurrentGame_.PoolStage[k])) {
          ++from;
        }
        ASSERT_LT(from, pool.Count) << "pool entry " << k << " out of order or not of the stage";
        // A word brought back by the start has life 1.
        EXPECT_EQ(Life(pool.SourceStage[from], pool.Word[from]), 1);
        ++from;
      }
      // QuestionIndex is 1-based into the question pool. A fresh start also resets the run: it is
      // graded, HP is 3 and the missed list is empty.
      EXPECT_GE(CurrentGame_.QuestionIndex, 1);
      EXPECT_LE(CurrentGame_.QuestionIndex, CurrentGame_.PoolCount);
      EXPECT_EQ(CurrentGame_.Graded, 1);
      EXPECT_EQ(CurrentGame_.HP, 3);
      EXPECT_EQ(CurrentGame_.MissedCount, 0);
    }
  }
}

TEST_F(BattleRules, StageAnotherWithEveryWordSealedIsClearedAtOnceWithoutAMark) {
  // Stage 26 draws on all 25 pools. With every word sealed it has nothing to ask, so it goes
  // straight to the stage clear.
  for (int stage = 1; stage <= 25; ++stage) SetPoolLives(stage, 0);
  CurrentGame_.Stage = 26;
  const Outcome outcome = StartStage(Game_);
  EXPECT_EQ(outcome.Next, Screen::kStageClear);
  EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kStageClear);
  EXPECT_EQ(outcome.Cue, txt::kWaveClear);
  EXPECT_FALSE(outcome.SpeakWord);
  EXPECT_EQ(CurrentGame_.PoolCount, 0);
  int total = 0;
  for (int stage = 1; stage <= 25; ++stage) {
    // None of the 25 Cleared flags is set, because stage 26 has no entry of its own among them.
    EXPECT_EQ(CurrentGame_.Stages[stage - 1].Cleared, 0) << stage;
    total += Pool(stage).Count;
  }
  // KnownCount counts every word of all 25 pools as known.
  EXPECT_EQ(CurrentGame_.KnownCount, total);
  for (int stage = 1; stage <= 25; ++stage) {
    const BattleStageWords& pool = Pool(stage);
    for (int i = 0; i < pool.Count; ++i) {
      ASSERT_EQ(Life(pool.SourceStage[i], pool.Word[i]), 0) << "Another revives nothing";
    }
  }
}

TEST_F(BattleRules, StageAnotherAsksTheLivingWordsOfAllPoolsInPoolOrder) {
  // Levels 5..5 give 1274 words over the 25 pools, which is where 1274 - 3 comes from.
  SetLevels(5, 5);
  for (int stage = 1; stage <= 25; ++stage) SetPoolLives(stage, 0);
  Life(Pool(3).SourceStage[4], Pool(3).Word[4]) = 2;
  Life(Pool(20).SourceStage[0], Pool(20).Word[0]) = 1;
  Life(Pool(1).SourceStage[7], Pool(1).Word[7]) = 5;
  CurrentGame_.Stage = 26;
  StartStage(Game_);
  // The pool order is set by pool number, not by the order the lives were set in. Pool 1's entry
  // comes first even though it was set last. Life values above 1 still count as living.
  ASSERT_EQ(CurrentGame_.PoolCount, 3);
  EXPECT_EQ(CurrentGame_.PoolWord[0], Pool(1).Word[7]);
  EXPECT_EQ(CurrentGame_.PoolWord[1], Pool(3).Word[4]);
  EXPECT_EQ(CurrentGame_.PoolWord[2], Pool(20).Word[0]);
  EXPECT_EQ(CurrentGame_.PoolStage[2], Pool(20).SourceStage[0]);
  EXPECT_EQ(CurrentGame_.KnownCount, 1274 - 3);
}

TEST_F(BattleRules, EveryQuestionShowsEightDistinctWordsOfItsStageWithOneCorrect) {
  for (int stage : {1, 26}) {
    CurrentGame_.Stage = static_cast<std::uint8_t>(stage);
    Game_.Random.Seed(static_cast<std::uint32_t>(stage));
    Outcome outcome = StartStage(Game_);
    // Every question is answered correctly until the pool runs out. The loop breaks before
    // ContinueAfterAnswer, so the final clear outcome is never checked against the question
    // expectations.
    for (int question = 0; question < 300; ++question) {
      ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kQuestion);
      ExpectOutcome(outcome, CurrentGame_, Screen::kQuestion, "");
      const int source = CurrentGame_.QuestionStage;
      EXPECT_EQ(source, CurrentGame_.PoolStage[CurrentGame_.QuestionIndex - 1]);
      // Putting the eight choices in a set checks that they are distinct: a repeated word would
      // make the set smaller than 8.
      std::set<int> words(CurrentGame_.Choices, CurrentGame_.Choices + 8);
      EXPECT_EQ(words.size(), 8u);
      int correct = 0;
      // Rows are 1-based. Each choice is a 1-based word number inside the source stage's word
      // count, and exactly one row holds the asked word, at CorrectChoice.
      for (int k = 1; k <= 8; ++k) {
        const int w = CurrentGame_.Choices[k - 1];
        EXPECT_GE(w, 1);
        EXPECT_LE(w, StageWordCount[source - 1]);
        if (w == QuestionWord()) {
          ++correct;
          EXPECT_EQ(k, CurrentGame_.CorrectChoice);
        }
      }
      EXPECT_EQ(correct, 1);
      // The asked text is the source stage dictionary entry of QuestionWord, so a word from
      // another stage is looked up in its own dictionary.
      EXPECT_EQ(AskedWord(Game_), Dictionaries_[source - 1].Words[QuestionWord() - 1]);
      EXPECT_EQ(CorrectRow(CurrentGame_), CurrentGame_.CorrectChoice);
      AnswerChoice(Game_, CurrentGame_.CorrectChoice);
      if (CurrentGame_.PoolCount == 0) break;
      outcome = ContinueAfterAnswer(Game_);
    }
  }
}

// One hit case: whether the run is graded, the word's life before and after the hit, and whether
// the sealed message is expected.
struct HitCase {
  std::uint8_t Graded;
  std::uint8_t LifeBefore;
  std::uint8_t LifeAfter;
  bool SealedMessage;
};

TEST_F(BattleRules, AHitLowersLifeOnlyInAGradedRunAndSaysWhenTheWordIsSealed) {
  // A graded hit takes one life (1 to 0 seals the word, 5 to 4 does not). An ungraded hit leaves
  // the life as it is, even at 1.
  const HitCase cases[] = {{1, 1, 0, true}, {1, 5, 4, false}, {0, 1, 1, false}, {0, 10, 10, false}};
  for (const HitCase& c : cases) {
    StartStage(Game_);
    CurrentGame_.Graded = c.Graded;
    CurrentGame_.KnownCount = 7;
    const int word = QuestionWord();
    const int stage = CurrentGame_.QuestionStage;
    const int pool_count = CurrentGame_.PoolCount;
    Life(stage, word) = c.LifeBefore;
    const Outcome outcome = AnswerChoice(Game_, CurrentGame_.CorrectChoice);
    EXPECT_EQ(Life(stage, word), c.LifeAfter) << int(c.Graded) << " " << int(c.LifeBefore);
    // KnownCount rises from 7 to 8 in every case, graded or not. A hit also removes the question
    // from the pool and costs no HP.
    EXPECT_EQ(CurrentGame_.KnownCount, 8);
    EXPECT_EQ(CurrentGame_.PoolCount, pool_count - 1);
    EXPECT_EQ(CurrentGame_.HP, 3);
    EXPECT_EQ(CurrentGame_.MissedCount, 0);
    ExpectOutcome(outcome, CurrentGame_, Screen::kAnswer, txt::kWaveHit,
                  c.SealedMessage ? AnswerKind::kHitSealed : AnswerKind::kHit);
  }
}

TEST_F(BattleRules, ASealedWordIsLeftOutOfTheNextRun) {
  // A fresh word starts at life 1, so one graded hit seals it. The fixture's stage is 1, which is
  // why pool 1 is checked below.
  StartStage(Game_);
  const int word = QuestionWord();
  const int stage = CurrentGame_.QuestionStage;
  AnswerChoice(Game_, CurrentGame_.CorrectChoice);
  ASSERT_EQ(Life(stage, word), 0);
  const int known = CurrentGame_.KnownCount;
  // The question pool is emptied so that FillPool rebuilds it from scratch and must skip the one
  // sealed word.
  CurrentGame_.PoolCount = 0;
  FillPool(Game_);
  EXPECT_EQ(CurrentGame_.PoolCount, Pool(1).Count - 1);
  for (int i = 0; i < CurrentGame_.PoolCount; ++i) {
    EXPECT_FALSE(CurrentGame_.PoolWord[i] == word && CurrentGame_.PoolStage[i] == stage);
  }
  // CountKnown rebuilds the count from the lives: exactly one word has life 0. This matches the 1
  // the hit itself added to the count.
  CurrentGame_.KnownCount = 0;
  CountKnown(Game_);
  EXPECT_EQ(CurrentGame_.KnownCount, 1);
  EXPECT_EQ(known, 1);
}

// One miss case: whether the run is graded, and the word's life before and after the miss.
struct MissCase {
  std::uint8_t Graded;
  std::uint8_t LifeBefore;
  std::uint8_t LifeAfter;
};

TEST_F(BattleRules, AMissRaisesLifeUpToTenCostsOneHpAndJoinsTheMissedList) {
  // A graded miss adds one life but never goes past 10 (10 stays 10, 9 becomes 10, 1 becomes 2).
  // An ungraded miss leaves 3 as 3.
  const MissCase cases[] = {{1, 10, 10}, {1, 9, 10}, {1, 1, 2}, {0, 3, 3}};
  for (const MissCase& c : cases) {
    StartStage(Game_);
    CurrentGame_.Graded = c.Graded;
    const int word = QuestionWord();
    const int stage = CurrentGame_.QuestionStage;
    const int pool_count = CurrentGame_.PoolCount;
    Life(stage, word) = c.LifeBefore;
    const Outcome outcome = AnswerChoice(Game_, WrongRow());
    EXPECT_EQ(Life(stage, word), c.LifeAfter) << int(c.Graded) << " " << int(c.LifeBefore);
    // A miss in either kind of run costs one HP. It moves the word from the question pool to the
    // missed list, leaves KnownCount at 0 and asks for the red flash.
    EXPECT_EQ(CurrentGame_.HP, 2);
    ASSERT_EQ(CurrentGame_.MissedCount, 1);
    EXPECT_EQ(CurrentGame_.MissedWord[0], word);
    EXPECT_EQ(CurrentGame_.MissedStage[0], stage);
    EXPECT_EQ(CurrentGame_.PoolCount, pool_count - 1);
    EXPECT_EQ(CurrentGame_.KnownCount, 0);
    ExpectOutcome(outcome, CurrentGame_, Screen::kAnswer, txt::kWaveMiss, AnswerKind::kMiss, true);
  }
}

TEST_F(BattleRules, TheThirdMissEndsTheRunAtTheNextClick) {
  StartStage(Game_);
  Outcome outcome;
  for (int miss = 1; miss <= 3; ++miss) {
    ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kQuestion);
    AnswerChoice(Game_, WrongRow());
    outcome = ContinueAfterAnswer(Game_);
  }
  // The run ends in defeat with words still left to ask: HP 0 wins over a question that is still
  // waiting.
  EXPECT_GT(CurrentGame_.PoolCount, 0);
  ExpectOutcome(outcome, CurrentGame_, Screen::kDead, txt::kWaveDead);
}

TEST_F(BattleRules, TheLastQuestionMissedAtOneHpIsADefeatNotNightfall) {
  StartStage(Game_);
  // The pool is cut to one entry so that NextQuestion picks it and the miss empties the pool.
  CurrentGame_.PoolCount = 1;
  NextQuestion(Game_);
  CurrentGame_.HP = 1;
  AnswerChoice(Game_, WrongRow());
  // HP 0 with an empty pool and one missed word is judged as a defeat. The nightfall check comes
  // after the HP check.
  const Outcome outcome = ContinueAfterAnswer(Game_);
  EXPECT_EQ(CurrentGame_.PoolCount, 0);
  EXPECT_EQ(CurrentGame_.MissedCount, 1);
  ExpectOutcome(outcome, CurrentGame_, Screen::kDead, txt::kWaveDead);
}

TEST_F(BattleRules, DontKnowNeverCostsHpEndsInNightfallAndTheReplayKeepsEveryLife) {
  // At levels 5..5 stage 2 holds 50 or 51 words.
  SetLevels(5, 5);
  CurrentGame_.Stage = 2;
  StartStage(Game_);
  const int asked = CurrentGame_.PoolCount;
  ASSERT_GE(asked, 50);
  std::set<std::pair<int, int>> raised;
  Outcome outcome;
  while (ScreenOf(CurrentGame_) == Screen::kQuestion) {
    // raised collects each asked word. Its size matching the count of questions asked shows that
    // no word is asked twice in one run.
    raised.insert({CurrentGame_.QuestionStage, QuestionWord()});
    ExpectOutcome(AnswerDontKnow(Game_), CurrentGame_, Screen::kAnswer, txt::kWaveDontKnow,
                  AnswerKind::kDontKnow);
    EXPECT_EQ(CurrentGame_.HP, 3);
    outcome = ContinueAfterAnswer(Game_);
  }
  ExpectOutcome(outcome, CurrentGame_, Screen::kNightfall, txt::kWaveNightfall);
  EXPECT_EQ(CurrentGame_.MissedCount, asked);
  EXPECT_EQ(static_cast<int>(raised.size()), asked);
  // "分からない" in a graded run raises a life from 1 to 2, like a miss, but costs no HP.
  for (auto [stage, word] : raised) EXPECT_EQ(Life(stage, word), 2);
  const std::vector<int> missed(CurrentGame_.MissedWord, CurrentGame_.MissedWord + asked);

  // The replay: the missed words in their order, ungraded, with the known count kept.
  CurrentGame_.KnownCount = 11;
  // HP is set to 0 to show that StartMissedRun restores it to 3. KnownCount 11 is set to show that
  // the replay keeps the count.
  CurrentGame_.HP = 0;
  StartMissedRun(Game_);
  EXPECT_EQ(CurrentGame_.Graded, 0);
  EXPECT_EQ(CurrentGame_.HP, 3);
  EXPECT_EQ(CurrentGame_.MissedCount, 0);
  EXPECT_EQ(CurrentGame_.KnownCount, 11);
  ASSERT_EQ(CurrentGame_.PoolCount, asked);
  EXPECT_EQ(std::vector<int>(CurrentGame_.PoolWord, CurrentGame_.PoolWord + asked), missed);
  bool hit = false;
  // The replay alternates, starting with a don't-know. This leaves ceil(asked / 2) new misses, for
  // example 26 for 51 words.
  while (ScreenOf(CurrentGame_) == Screen::kQuestion) {
    if (hit) {
      AnswerChoice(Game_, CurrentGame_.CorrectChoice);
    } else {
      AnswerDontKnow(Game_);
    }
    hit = !hit;
    ContinueAfterAnswer(Game_);
  }
  EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kNightfall);
  EXPECT_EQ(CurrentGame_.MissedCount, (asked + 1) / 2);
  // An ungraded replay neither raises nor lowers any life, so every word stays at 2.
  for (auto [stage, word] : raised) EXPECT_EQ(Life(stage, word), 2) << "an ungraded run";
}

TEST_F(BattleRules, AReplayWithoutAMissClearsTheStage) {
  CurrentGame_.Stage = 4;
  StartStage(Game_);
  // Only the first question is given a don't-know. The loop answers each later one correctly, and
  // the last ContinueAfterAnswer reaches nightfall because one word was missed.
  AnswerDontKnow(Game_);
  while (CurrentGame_.PoolCount > 0) {
    ContinueAfterAnswer(Game_);
    AnswerChoice(Game_, CurrentGame_.CorrectChoice);
  }
  ContinueAfterAnswer(Game_);
  ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kNightfall);
  StartMissedRun(Game_);
  ASSERT_EQ(CurrentGame_.PoolCount, 1);
  const int word = QuestionWord();
  const int stage = CurrentGame_.QuestionStage;
  ExpectOutcome(AnswerChoice(Game_, CurrentGame_.CorrectChoice), CurrentGame_, Screen::kAnswer,
                txt::kWaveHit, AnswerKind::kHit);
  // The ungraded replay hit leaves the life at 2, yet the word still counts as known. KnownCount
  // ends at the full pool: the graded hits counted Count - 1 and the replay hit counted 1.
  EXPECT_EQ(Life(stage, word), 2) << "raised by the don't-know, unchanged by the replay's hit";
  ExpectOutcome(ContinueAfterAnswer(Game_), CurrentGame_, Screen::kStageClear, txt::kWaveClear);
  // Stage 4 is index 3 of Stages, and only that stage is marked cleared.
  EXPECT_EQ(CurrentGame_.Stages[3].Cleared, 1);
  EXPECT_EQ(CurrentGame_.Stages[2].Cleared, 0);
  EXPECT_EQ(CurrentGame_.KnownCount, Pool(4).Count);
}

TEST_F(BattleRules, AfterADefeatEverySealedWordOfTheStageIsAliveAgain) {
  SetPoolLives(1, 0);
  SetPoolLives(2, 0);
  // Entry 3 of pool 1 keeps its life of 7, which shows that the restart changes only sealed words.
  Life(Pool(1).SourceStage[3], Pool(1).Word[3]) = 7;
  CurrentGame_.Stage = 1;
  CurrentGame_.HP = 0;
  CurrentGame_.MissedCount = 5;
  ExpectOutcome(RestartStage(Game_), CurrentGame_, Screen::kQuestion, "");
  EXPECT_EQ(CurrentGame_.PoolCount, Pool(1).Count);
  EXPECT_EQ(CurrentGame_.KnownCount, 0);
  EXPECT_EQ(CurrentGame_.MissedCount, 0);
  EXPECT_EQ(CurrentGame_.HP, 3);
  const BattleStageWords& pool = Pool(1);
  for (int i = 0; i < pool.Count; ++i) {
    const int expected = i == 3 ? 7 : 1;
    EXPECT_EQ(Life(pool.SourceStage[i], pool.Word[i]), expected) << i;
  }
  // Every word is in exactly one pool, so pool 2's sealed words are outside stage 1's restart and
  // must stay at 0.
  int still_sealed = 0;
  for (int i = 0; i < Pool(2).Count; ++i) {
    still_sealed += Life(Pool(2).SourceStage[i], Pool(2).Word[i]) == 0;
  }
  EXPECT_EQ(still_sealed, Pool(2).Count) << "other stages are untouched";
}

TEST_F(BattleRules, ADefeatInStageAnotherRevivesSomeWordsOfEveryStage) {
  // A defeat in stage 26 brings back at least one and fewer than a quarter of the words of each
  // pool, not just of one.
  for (int stage = 1; stage <= 25; ++stage) SetPoolLives(stage, 0);
  CurrentGame_.Stage = 26;
  RestartStage(Game_);
  EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kQuestion);
  int total = 0;
  for (int stage = 1; stage <= 25; ++stage) {
    int alive = 0;
    for (int i = 0; i < Pool(stage).Count; ++i) {
      alive += Life(Pool(stage).SourceStage[i], Pool(stage).Word[i]) == 1;
    }
    EXPECT_GE(alive, 1) << stage;
    EXPECT_LT(alive, Pool(stage).Count / 4) << stage;
    total += Pool(stage).Count;
  }
  EXPECT_EQ(CurrentGame_.KnownCount + CurrentGame_.PoolCount, total);
}

TEST_F(BattleRules, ContinueAfterAnswerDecidesInOrderDefeatQuestionNightfallClear) {
  struct Case {
    int Hp, Pool, Missed, Stage;
    Screen Next;
    std::string_view Sound;
    std::uint8_t Cleared;
  };
  // These cases are checked in order: HP at or below 0 means defeat even with words left, then
  // remaining words mean a question, then an empty pool with misses means nightfall, else the
  // stage is clear. Stage 26 clears without setting any flag.
  const Case cases[] = {
      {0, 0, 0, 5, Screen::kDead, txt::kWaveDead, 0},
      {-1, 3, 2, 5, Screen::kDead, txt::kWaveDead, 0},
      {1, 3, 2, 5, Screen::kQuestion, "", 0},
      {1, 0, 2, 5, Screen::kNightfall, txt::kWaveNightfall, 0},
      {3, 0, 0, 5, Screen::kStageClear, txt::kWaveClear, 1},
      {3, 0, 0, 25, Screen::kStageClear, txt::kWaveClear, 1},
      {3, 0, 0, 26, Screen::kStageClear, txt::kWaveClear, 0},
  };
  for (const Case& c : cases) {
    // Each case starts from a new record so that Cleared flags from an earlier case cannot be
    // counted.
    CurrentGame_ = GameData{};
    NewGame(CurrentGame_);
    CurrentGame_.Stage = static_cast<std::uint8_t>(c.Stage);
    CurrentGame_.HP = c.Hp;
    CurrentGame_.PoolCount = c.Pool;
    // The pool is filled with words 1..Pool of stage 1 so that a question can be built from valid
    // entries.
    for (int i = 0; i < c.Pool; ++i) {
      CurrentGame_.PoolWord[i] = i + 1;
      CurrentGame_.PoolStage[i] = 1;
    }
    CurrentGame_.MissedCount = c.Missed;
    SCOPED_TRACE(std::to_string(c.Hp) + " " + std::to_string(c.Pool) + " " +
                 std::to_string(c.Missed));
    ExpectOutcome(ContinueAfterAnswer(Game_), CurrentGame_, c.Next, c.Sound);
    int cleared = 0;
    for (const StageProgress& progress : CurrentGame_.Stages) cleared += progress.Cleared;
    EXPECT_EQ(cleared, c.Cleared);
    if (c.Cleared) {
      EXPECT_EQ(CurrentGame_.Stages[c.Stage - 1].Cleared, 1);
    }
  }
}

TEST_F(BattleRules, ReviveChangesOnlySealedWords) {
  // ReviveWord turns only life 0 into 1 and leaves any living word as it was.
  const std::uint8_t lives[] = {0, 1, 2, 10};
  const std::uint8_t revived[] = {1, 1, 2, 10};
  for (int i = 0; i < 4; ++i) {
    Life(3, 17) = lives[i];
    ReviveWord(CurrentGame_, 3, 17);
    EXPECT_EQ(Life(3, 17), revived[i]);
  }
  SetPoolLives(6, 0);
  ReviveStageWords(Game_, 6, 100);
  for (int i = 0; i < Pool(6).Count; ++i) {
    EXPECT_EQ(Life(Pool(6).SourceStage[i], Pool(6).Word[i]), 1);
  }
  SetPoolLives(6, 0);
  ReviveStageWords(Game_, 6, 0);
  int alive = 0;
  for (int i = 0; i < Pool(6).Count; ++i) alive += Life(Pool(6).SourceStage[i], Pool(6).Word[i]);
  // The lives are summed. A total of 1 with every word at 0 before means exactly one word was
  // revived.
  EXPECT_EQ(alive, 1) << "percent 0 still revives one word";
}

TEST_F(BattleRules, ChoiceTakenLooksOnlyAtTheRowsAbove) {
  // The choices are 10..17 in rows 1..8. IsChoiceTaken(record, row, word) checks rows 1..row-1
  // only. So row 1 never has a match, row 8 finds 16 in row 7, row 7 does not reach 16, and 17
  // sits in row 8 itself.
  for (int k = 0; k < 8; ++k) CurrentGame_.Choices[k] = 10 + k;
  EXPECT_FALSE(IsChoiceTaken(CurrentGame_, 1, 10));
  EXPECT_TRUE(IsChoiceTaken(CurrentGame_, 2, 10));
  EXPECT_TRUE(IsChoiceTaken(CurrentGame_, 8, 16));
  EXPECT_FALSE(IsChoiceTaken(CurrentGame_, 7, 16));
  EXPECT_FALSE(IsChoiceTaken(CurrentGame_, 8, 17));
}

// The rule that broke an invariant, named in the program's report.
template <typename Rule>
void ExpectBrokenInvariant(Rule rule, const char* what) {
  SCOPED_TRACE(what);
  try {
    rule();
    ADD_FAILURE() << "no assertion failure";
  } catch (const AssertionError& error) {
    // rfind with position 0 only matches at the start, so this checks that Where begins with the
    // battle rules' location. A rule that returns without throwing fails through ADD_FAILURE.
    EXPECT_EQ(error.Where().rfind("game/battle_rules (", 0), 0u) << error.Where();
  }
}

TEST_F(BattleRules, BrokenInvariantsAreAssertionFailuresOfTheBattleRules) {
  CurrentGame_.PoolCount = 0;
  ExpectBrokenInvariant([&] { NextQuestion(Game_); }, "an empty pool");
  Life(2, 5) = 0;
  ExpectBrokenInvariant([&] { DamageWord(CurrentGame_, 2, 5); }, "damage of a sealed word");
  ExpectBrokenInvariant([&] { HealWord(CurrentGame_, 2, 5); }, "heal of a sealed word");
  CurrentGame_.Graded = 0;
  ExpectBrokenInvariant([&] { DamageWord(CurrentGame_, 2, 5); }, "also in an ungraded run");
  // ReviveStageWords takes pools 1..25 only. Stage 26 has no pool of its own, and 0 is below the
  // range.
  ExpectBrokenInvariant([&] { ReviveStageWords(Game_, 26, 5); }, "stage above 25");
  ExpectBrokenInvariant([&] { ReviveStageWords(Game_, 0, 5); }, "stage 0");
  CurrentGame_.Choices[0] = 0;
  ExpectBrokenInvariant([&] { ChoiceWord(CurrentGame_, 1); }, "a choice of no word");
  ExpectBrokenInvariant([&] { ChoiceWord(CurrentGame_, 9); }, "row 9");
  CurrentGame_.CorrectChoice = 0;
  ExpectBrokenInvariant([&] { CorrectRow(CurrentGame_); }, "no correct row");
  // Broken invariants throw AssertionError and show no message box on the platform.
  EXPECT_TRUE(Platform_.Messages().empty()) << "the rules show no box";
}

}  // namespace
}  // namespace wf::test
