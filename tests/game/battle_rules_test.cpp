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
  EXPECT_EQ(outcome.Next, next);
  EXPECT_EQ(ScreenOf(record), next);
  EXPECT_EQ(outcome.Cue, cue);
  EXPECT_EQ(outcome.Answer, answer);
  EXPECT_EQ(outcome.Flash, flash);
  EXPECT_EQ(outcome.SpeakWord, next == Screen::kQuestion) << "a new question's word is spoken";
}

TEST_F(BattleRules, AStageWithEveryWordSealedRevivesAFewWordsInPoolOrderAndAsksOne) {
  for (int stage : {1, 13, 25}) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
      SCOPED_TRACE("stage " + std::to_string(stage) + " seed " + std::to_string(seed));
      game_.Random.Seed(seed);
      SetPoolLives(stage, 0);
      CurrentGame.Stage = static_cast<std::uint8_t>(stage);
      const Outcome outcome = StartStage(game_);
      ASSERT_EQ(ScreenOf(CurrentGame), Screen::kQuestion);
      EXPECT_EQ(outcome.Next, Screen::kQuestion);
      EXPECT_TRUE(outcome.SpeakWord);
      EXPECT_FALSE(outcome.Answer.has_value());
      EXPECT_TRUE(outcome.Cue.empty());
      const StagePool& pool = Pool(stage);
      EXPECT_GE(CurrentGame.PoolCount, 1);
      EXPECT_LT(CurrentGame.PoolCount, pool.Count / 4) << "about 5 % come back, not all";
      EXPECT_EQ(CurrentGame.KnownCount + CurrentGame.PoolCount, pool.Count)
          << "every word of the stage is either known or asked";
      // The question pool is the revived words in the stage pool's order.
      int from = 0;
      for (int k = 0; k < CurrentGame.PoolCount; ++k) {
        while (from < pool.Count && !(pool.Word[from] == CurrentGame.PoolWord[k] &&
                                      pool.SourceStage[from] == CurrentGame.PoolStage[k])) {
          ++from;
        }
        ASSERT_LT(from, pool.Count) << "pool entry " << k << " out of order or not of the stage";
        EXPECT_EQ(Life(pool.SourceStage[from], pool.Word[from]), 1);
        ++from;
      }
      EXPECT_GE(CurrentGame.QuestionIndex, 1);
      EXPECT_LE(CurrentGame.QuestionIndex, CurrentGame.PoolCount);
      EXPECT_EQ(CurrentGame.Graded, 1);
      EXPECT_EQ(CurrentGame.HP, 3);
      EXPECT_EQ(CurrentGame.MissedCount, 0);
    }
  }
}

TEST_F(BattleRules, StageAnotherWithEveryWordSealedIsClearedAtOnceWithoutAMark) {
  for (int stage = 1; stage <= 25; ++stage) SetPoolLives(stage, 0);
  CurrentGame.Stage = 26;
  const Outcome outcome = StartStage(game_);
  EXPECT_EQ(outcome.Next, Screen::kStageClear);
  EXPECT_EQ(ScreenOf(CurrentGame), Screen::kStageClear);
  EXPECT_EQ(outcome.Cue, txt::kWaveClear);
  EXPECT_FALSE(outcome.SpeakWord);
  EXPECT_EQ(CurrentGame.PoolCount, 0);
  int total = 0;
  for (int stage = 1; stage <= 25; ++stage) {
    EXPECT_EQ(CurrentGame.Stages[stage - 1].Cleared, 0) << stage;
    total += Pool(stage).Count;
  }
  EXPECT_EQ(CurrentGame.KnownCount, total);
  for (int stage = 1; stage <= 25; ++stage) {
    const StagePool& pool = Pool(stage);
    for (int i = 0; i < pool.Count; ++i) {
      ASSERT_EQ(Life(pool.SourceStage[i], pool.Word[i]), 0) << "Another revives nothing";
    }
  }
}

TEST_F(BattleRules, StageAnotherAsksTheLivingWordsOfAllPoolsInPoolOrder) {
  SetLevels(5, 5);
  for (int stage = 1; stage <= 25; ++stage) SetPoolLives(stage, 0);
  Life(Pool(3).SourceStage[4], Pool(3).Word[4]) = 2;
  Life(Pool(20).SourceStage[0], Pool(20).Word[0]) = 1;
  Life(Pool(1).SourceStage[7], Pool(1).Word[7]) = 5;
  CurrentGame.Stage = 26;
  StartStage(game_);
  ASSERT_EQ(CurrentGame.PoolCount, 3);
  EXPECT_EQ(CurrentGame.PoolWord[0], Pool(1).Word[7]);
  EXPECT_EQ(CurrentGame.PoolWord[1], Pool(3).Word[4]);
  EXPECT_EQ(CurrentGame.PoolWord[2], Pool(20).Word[0]);
  EXPECT_EQ(CurrentGame.PoolStage[2], Pool(20).SourceStage[0]);
  EXPECT_EQ(CurrentGame.KnownCount, 1274 - 3);
}

TEST_F(BattleRules, EveryQuestionShowsEightDistinctWordsOfItsStageWithOneCorrect) {
  for (int stage : {1, 26}) {
    CurrentGame.Stage = static_cast<std::uint8_t>(stage);
    game_.Random.Seed(static_cast<std::uint32_t>(stage));
    Outcome outcome = StartStage(game_);
    for (int question = 0; question < 300; ++question) {
      ASSERT_EQ(ScreenOf(CurrentGame), Screen::kQuestion);
      ExpectOutcome(outcome, CurrentGame, Screen::kQuestion, "");
      const int source = CurrentGame.QuestionStage;
      EXPECT_EQ(source, CurrentGame.PoolStage[CurrentGame.QuestionIndex - 1]);
      std::set<int> words(CurrentGame.Choices, CurrentGame.Choices + 8);
      EXPECT_EQ(words.size(), 8u);
      int correct = 0;
      for (int k = 1; k <= 8; ++k) {
        const int w = CurrentGame.Choices[k - 1];
        EXPECT_GE(w, 1);
        EXPECT_LE(w, StageWordCount[source - 1]);
        if (w == QuestionWord()) {
          ++correct;
          EXPECT_EQ(k, CurrentGame.CorrectChoice);
        }
      }
      EXPECT_EQ(correct, 1);
      EXPECT_EQ(AskedWord(game_), Dictionaries[source - 1].Words[QuestionWord() - 1]);
      EXPECT_EQ(CorrectRow(CurrentGame), CurrentGame.CorrectChoice);
      AnswerChoice(game_, CurrentGame.CorrectChoice);
      if (CurrentGame.PoolCount == 0) break;
      outcome = ContinueAfterAnswer(game_);
    }
  }
}

struct HitCase {
  std::uint8_t graded;
  std::uint8_t life_before;
  std::uint8_t life_after;
  bool sealed_message;
};

TEST_F(BattleRules, AHitLowersLifeOnlyInAGradedRunAndSaysWhenTheWordIsSealed) {
  const HitCase cases[] = {{1, 1, 0, true}, {1, 5, 4, false}, {0, 1, 1, false}, {0, 10, 10, false}};
  for (const HitCase& c : cases) {
    StartStage(game_);
    CurrentGame.Graded = c.graded;
    CurrentGame.KnownCount = 7;
    const int word = QuestionWord();
    const int stage = CurrentGame.QuestionStage;
    const int pool_count = CurrentGame.PoolCount;
    Life(stage, word) = c.life_before;
    const Outcome outcome = AnswerChoice(game_, CurrentGame.CorrectChoice);
    EXPECT_EQ(Life(stage, word), c.life_after) << int(c.graded) << " " << int(c.life_before);
    EXPECT_EQ(CurrentGame.KnownCount, 8);
    EXPECT_EQ(CurrentGame.PoolCount, pool_count - 1);
    EXPECT_EQ(CurrentGame.HP, 3);
    EXPECT_EQ(CurrentGame.MissedCount, 0);
    ExpectOutcome(outcome, CurrentGame, Screen::kAnswer, txt::kWaveHit,
                  c.sealed_message ? AnswerKind::kHitSealed : AnswerKind::kHit);
  }
}

TEST_F(BattleRules, ASealedWordIsLeftOutOfTheNextRun) {
  StartStage(game_);
  const int word = QuestionWord();
  const int stage = CurrentGame.QuestionStage;
  AnswerChoice(game_, CurrentGame.CorrectChoice);
  ASSERT_EQ(Life(stage, word), 0);
  const int known = CurrentGame.KnownCount;
  CurrentGame.PoolCount = 0;
  FillPool(game_);
  EXPECT_EQ(CurrentGame.PoolCount, Pool(1).Count - 1);
  for (int i = 0; i < CurrentGame.PoolCount; ++i) {
    EXPECT_FALSE(CurrentGame.PoolWord[i] == word && CurrentGame.PoolStage[i] == stage);
  }
  CurrentGame.KnownCount = 0;
  CountKnown(game_);
  EXPECT_EQ(CurrentGame.KnownCount, 1);
  EXPECT_EQ(known, 1);
}

struct MissCase {
  std::uint8_t graded;
  std::uint8_t life_before;
  std::uint8_t life_after;
};

TEST_F(BattleRules, AMissRaisesLifeUpToTenCostsOneHpAndJoinsTheMissedList) {
  const MissCase cases[] = {{1, 10, 10}, {1, 9, 10}, {1, 1, 2}, {0, 3, 3}};
  for (const MissCase& c : cases) {
    StartStage(game_);
    CurrentGame.Graded = c.graded;
    const int word = QuestionWord();
    const int stage = CurrentGame.QuestionStage;
    const int pool_count = CurrentGame.PoolCount;
    Life(stage, word) = c.life_before;
    const Outcome outcome = AnswerChoice(game_, WrongRow());
    EXPECT_EQ(Life(stage, word), c.life_after) << int(c.graded) << " " << int(c.life_before);
    EXPECT_EQ(CurrentGame.HP, 2);
    ASSERT_EQ(CurrentGame.MissedCount, 1);
    EXPECT_EQ(CurrentGame.MissedWord[0], word);
    EXPECT_EQ(CurrentGame.MissedStage[0], stage);
    EXPECT_EQ(CurrentGame.PoolCount, pool_count - 1);
    EXPECT_EQ(CurrentGame.KnownCount, 0);
    ExpectOutcome(outcome, CurrentGame, Screen::kAnswer, txt::kWaveMiss, AnswerKind::kMiss, true);
  }
}

TEST_F(BattleRules, TheThirdMissEndsTheRunAtTheNextClick) {
  StartStage(game_);
  Outcome outcome;
  for (int miss = 1; miss <= 3; ++miss) {
    ASSERT_EQ(ScreenOf(CurrentGame), Screen::kQuestion);
    AnswerChoice(game_, WrongRow());
    outcome = ContinueAfterAnswer(game_);
  }
  EXPECT_GT(CurrentGame.PoolCount, 0);
  ExpectOutcome(outcome, CurrentGame, Screen::kDead, txt::kWaveDead);
}

TEST_F(BattleRules, TheLastQuestionMissedAtOneHpIsADefeatNotNightfall) {
  StartStage(game_);
  CurrentGame.PoolCount = 1;
  NextQuestion(game_);
  CurrentGame.HP = 1;
  AnswerChoice(game_, WrongRow());
  const Outcome outcome = ContinueAfterAnswer(game_);
  EXPECT_EQ(CurrentGame.PoolCount, 0);
  EXPECT_EQ(CurrentGame.MissedCount, 1);
  ExpectOutcome(outcome, CurrentGame, Screen::kDead, txt::kWaveDead);
}

TEST_F(BattleRules, DontKnowNeverCostsHpEndsInNightfallAndTheReplayKeepsEveryLife) {
  SetLevels(5, 5);
  CurrentGame.Stage = 2;
  StartStage(game_);
  const int asked = CurrentGame.PoolCount;
  ASSERT_GE(asked, 50);
  std::set<std::pair<int, int>> raised;
  Outcome outcome;
  while (ScreenOf(CurrentGame) == Screen::kQuestion) {
    raised.insert({CurrentGame.QuestionStage, QuestionWord()});
    ExpectOutcome(AnswerDontKnow(game_), CurrentGame, Screen::kAnswer, txt::kWaveDontKnow,
                  AnswerKind::kDontKnow);
    EXPECT_EQ(CurrentGame.HP, 3);
    outcome = ContinueAfterAnswer(game_);
  }
  ExpectOutcome(outcome, CurrentGame, Screen::kNightfall, txt::kWaveNightfall);
  EXPECT_EQ(CurrentGame.MissedCount, asked);
  EXPECT_EQ(static_cast<int>(raised.size()), asked);
  for (auto [stage, word] : raised) EXPECT_EQ(Life(stage, word), 2);
  const std::vector<int> missed(CurrentGame.MissedWord, CurrentGame.MissedWord + asked);

  // The replay: the missed words in their order, ungraded, with the known count kept.
  CurrentGame.KnownCount = 11;
  CurrentGame.HP = 0;
  StartMissedRun(game_);
  EXPECT_EQ(CurrentGame.Graded, 0);
  EXPECT_EQ(CurrentGame.HP, 3);
  EXPECT_EQ(CurrentGame.MissedCount, 0);
  EXPECT_EQ(CurrentGame.KnownCount, 11);
  ASSERT_EQ(CurrentGame.PoolCount, asked);
  EXPECT_EQ(std::vector<int>(CurrentGame.PoolWord, CurrentGame.PoolWord + asked), missed);
  bool hit = false;
  while (ScreenOf(CurrentGame) == Screen::kQuestion) {
    if (hit) {
      AnswerChoice(game_, CurrentGame.CorrectChoice);
    } else {
      AnswerDontKnow(game_);
    }
    hit = !hit;
    ContinueAfterAnswer(game_);
  }
  EXPECT_EQ(ScreenOf(CurrentGame), Screen::kNightfall);
  EXPECT_EQ(CurrentGame.MissedCount, (asked + 1) / 2);
  for (auto [stage, word] : raised) EXPECT_EQ(Life(stage, word), 2) << "an ungraded run";
}

TEST_F(BattleRules, AReplayWithoutAMissClearsTheStage) {
  CurrentGame.Stage = 4;
  StartStage(game_);
  AnswerDontKnow(game_);
  while (CurrentGame.PoolCount > 0) {
    ContinueAfterAnswer(game_);
    AnswerChoice(game_, CurrentGame.CorrectChoice);
  }
  ContinueAfterAnswer(game_);
  ASSERT_EQ(ScreenOf(CurrentGame), Screen::kNightfall);
  StartMissedRun(game_);
  ASSERT_EQ(CurrentGame.PoolCount, 1);
  const int word = QuestionWord();
  const int stage = CurrentGame.QuestionStage;
  ExpectOutcome(AnswerChoice(game_, CurrentGame.CorrectChoice), CurrentGame, Screen::kAnswer,
                txt::kWaveHit, AnswerKind::kHit);
  EXPECT_EQ(Life(stage, word), 2) << "raised by the don't-know, unchanged by the replay's hit";
  ExpectOutcome(ContinueAfterAnswer(game_), CurrentGame, Screen::kStageClear, txt::kWaveClear);
  EXPECT_EQ(CurrentGame.Stages[3].Cleared, 1);
  EXPECT_EQ(CurrentGame.Stages[2].Cleared, 0);
  EXPECT_EQ(CurrentGame.KnownCount, Pool(4).Count);
}

TEST_F(BattleRules, AfterADefeatEverySealedWordOfTheStageIsAliveAgain) {
  SetPoolLives(1, 0);
  SetPoolLives(2, 0);
  Life(Pool(1).SourceStage[3], Pool(1).Word[3]) = 7;
  CurrentGame.Stage = 1;
  CurrentGame.HP = 0;
  CurrentGame.MissedCount = 5;
  ExpectOutcome(RestartStage(game_), CurrentGame, Screen::kQuestion, "");
  EXPECT_EQ(CurrentGame.PoolCount, Pool(1).Count);
  EXPECT_EQ(CurrentGame.KnownCount, 0);
  EXPECT_EQ(CurrentGame.MissedCount, 0);
  EXPECT_EQ(CurrentGame.HP, 3);
  const StagePool& pool = Pool(1);
  for (int i = 0; i < pool.Count; ++i) {
    const int expected = i == 3 ? 7 : 1;
    EXPECT_EQ(Life(pool.SourceStage[i], pool.Word[i]), expected) << i;
  }
  int still_sealed = 0;
  for (int i = 0; i < Pool(2).Count; ++i) {
    still_sealed += Life(Pool(2).SourceStage[i], Pool(2).Word[i]) == 0;
  }
  EXPECT_EQ(still_sealed, Pool(2).Count) << "other stages are untouched";
}

TEST_F(BattleRules, ADefeatInStageAnotherRevivesSomeWordsOfEveryStage) {
  for (int stage = 1; stage <= 25; ++stage) SetPoolLives(stage, 0);
  CurrentGame.Stage = 26;
  RestartStage(game_);
  EXPECT_EQ(ScreenOf(CurrentGame), Screen::kQuestion);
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
  EXPECT_EQ(CurrentGame.KnownCount + CurrentGame.PoolCount, total);
}

TEST_F(BattleRules, ContinueAfterAnswerDecidesInOrderDefeatQuestionNightfallClear) {
  struct Case {
    int hp, pool, missed, stage;
    Screen next;
    std::string_view sound;
    std::uint8_t cleared;
  };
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
    CurrentGame = GameData{};
    NewGame(CurrentGame);
    CurrentGame.Stage = static_cast<std::uint8_t>(c.stage);
    CurrentGame.HP = c.hp;
    CurrentGame.PoolCount = c.pool;
    for (int i = 0; i < c.pool; ++i) {
      CurrentGame.PoolWord[i] = i + 1;
      CurrentGame.PoolStage[i] = 1;
    }
    CurrentGame.MissedCount = c.missed;
    SCOPED_TRACE(std::to_string(c.hp) + " " + std::to_string(c.pool) + " " +
                 std::to_string(c.missed));
    ExpectOutcome(ContinueAfterAnswer(game_), CurrentGame, c.next, c.sound);
    int cleared = 0;
    for (const StageProgress& progress : CurrentGame.Stages) cleared += progress.Cleared;
    EXPECT_EQ(cleared, c.cleared);
    if (c.cleared) {
      EXPECT_EQ(CurrentGame.Stages[c.stage - 1].Cleared, 1);
    }
  }
}

TEST_F(BattleRules, ReviveChangesOnlySealedWords) {
  const std::uint8_t lives[] = {0, 1, 2, 10};
  const std::uint8_t revived[] = {1, 1, 2, 10};
  for (int i = 0; i < 4; ++i) {
    Life(3, 17) = lives[i];
    ReviveWord(CurrentGame, 3, 17);
    EXPECT_EQ(Life(3, 17), revived[i]);
  }
  SetPoolLives(6, 0);
  ReviveStageWords(game_, 6, 100);
  for (int i = 0; i < Pool(6).Count; ++i) {
    EXPECT_EQ(Life(Pool(6).SourceStage[i], Pool(6).Word[i]), 1);
  }
  SetPoolLives(6, 0);
  ReviveStageWords(game_, 6, 0);
  int alive = 0;
  for (int i = 0; i < Pool(6).Count; ++i) alive += Life(Pool(6).SourceStage[i], Pool(6).Word[i]);
  EXPECT_EQ(alive, 1) << "percent 0 still revives one word";
}

TEST_F(BattleRules, ChoiceTakenLooksOnlyAtTheRowsAbove) {
  for (int k = 0; k < 8; ++k) CurrentGame.Choices[k] = 10 + k;
  EXPECT_FALSE(IsChoiceTaken(CurrentGame, 1, 10));
  EXPECT_TRUE(IsChoiceTaken(CurrentGame, 2, 10));
  EXPECT_TRUE(IsChoiceTaken(CurrentGame, 8, 16));
  EXPECT_FALSE(IsChoiceTaken(CurrentGame, 7, 16));
  EXPECT_FALSE(IsChoiceTaken(CurrentGame, 8, 17));
}

// The rule that broke an invariant, named in the program's report.
template <typename Rule>
void ExpectBrokenInvariant(Rule rule, const char* what) {
  SCOPED_TRACE(what);
  try {
    rule();
    ADD_FAILURE() << "no assertion failure";
  } catch (const AssertionError& error) {
    EXPECT_EQ(error.Where().rfind("game/battle_rules (", 0), 0u) << error.Where();
  }
}

TEST_F(BattleRules, BrokenInvariantsAreAssertionFailuresOfTheBattleRules) {
  CurrentGame.PoolCount = 0;
  ExpectBrokenInvariant([&] { NextQuestion(game_); }, "an empty pool");
  Life(2, 5) = 0;
  ExpectBrokenInvariant([&] { DamageWord(CurrentGame, 2, 5); }, "damage of a sealed word");
  ExpectBrokenInvariant([&] { HealWord(CurrentGame, 2, 5); }, "heal of a sealed word");
  CurrentGame.Graded = 0;
  ExpectBrokenInvariant([&] { DamageWord(CurrentGame, 2, 5); }, "also in an ungraded run");
  ExpectBrokenInvariant([&] { ReviveStageWords(game_, 26, 5); }, "stage above 25");
  ExpectBrokenInvariant([&] { ReviveStageWords(game_, 0, 5); }, "stage 0");
  CurrentGame.Choices[0] = 0;
  ExpectBrokenInvariant([&] { ChoiceWord(CurrentGame, 1); }, "a choice of no word");
  ExpectBrokenInvariant([&] { ChoiceWord(CurrentGame, 9); }, "row 9");
  CurrentGame.CorrectChoice = 0;
  ExpectBrokenInvariant([&] { CorrectRow(CurrentGame); }, "no correct row");
  EXPECT_TRUE(platform_.Messages().empty()) << "the rules show no box";
}

}  // namespace
}  // namespace wf::test
