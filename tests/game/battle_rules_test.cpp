// The rules of a battle: runs, questions, hits, misses, "分からない" and the end of a run.
#include <set>

#include "game/battle_rules.h"
#include "shell/main_form.h"
#include "support/assertion.h"
#include "tests/game/battle_fixture.h"
#include "texts.h"

namespace wf::test {
namespace {

using BattleRules = BattleTest;

TEST_F(BattleRules, AStageWithEveryWordSealedRevivesAtLeastOneAndAsksIt) {
  for (int stage : {1, 13, 25}) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
      SetRandomSeed(seed);
      SetPoolLives(stage, 0);
      CurrentGame.Stage = static_cast<std::uint8_t>(stage);
      StartStage();
      ASSERT_EQ(CurrentGame.ScreenState, Screen::kQuestion) << stage << " seed " << seed;
      EXPECT_GE(CurrentGame.PoolCount, 1);
      EXPECT_EQ(CurrentGame.KnownCount + CurrentGame.PoolCount, Pool(stage).Count)
          << "every word of the stage is either known or asked";
      for (int i = 0; i < CurrentGame.PoolCount; ++i) {
        EXPECT_EQ(Life(CurrentGame.PoolStage[i], CurrentGame.PoolWord[i]), 1);
      }
      EXPECT_EQ(CurrentGame.Graded, 1);
      EXPECT_EQ(CurrentGame.HP, 3);
      EXPECT_EQ(CurrentGame.MissedCount, 0);
    }
  }
}

TEST_F(BattleRules, StageAnotherWithEveryWordSealedIsClearedAtOnceWithoutAMark) {
  for (int stage = 1; stage <= 25; ++stage) SetPoolLives(stage, 0);
  CurrentGame.Stage = 26;
  StartStage();
  EXPECT_EQ(CurrentGame.ScreenState, Screen::kStageClear);
  EXPECT_EQ(CurrentGame.PoolCount, 0);
  int total = 0;
  for (int stage = 1; stage <= 25; ++stage) {
    EXPECT_EQ(CurrentGame.Stages[stage - 1].Cleared, 0) << stage;
    total += Pool(stage).Count;
  }
  EXPECT_EQ(CurrentGame.KnownCount, total);
  EXPECT_EQ(SoundPaths(), std::vector<std::string>{std::string(txt::kWaveClear)});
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
  StartStage();
  ASSERT_EQ(CurrentGame.PoolCount, 3);
  EXPECT_EQ(CurrentGame.PoolWord[0], Pool(1).Word[7]);
  EXPECT_EQ(CurrentGame.PoolWord[1], Pool(3).Word[4]);
  EXPECT_EQ(CurrentGame.PoolWord[2], Pool(20).Word[0]);
  EXPECT_EQ(CurrentGame.PoolStage[2], Pool(20).SourceStage[0]);
  EXPECT_EQ(CurrentGame.KnownCount, 1274 - 3);
}

// The random draws of a stage start, in order: one per pool word for the 5 % revival, one for
// the word that is always revived, the question, the correct row, then the wrong rows.
TEST_F(BattleRules, StageStartDrawsRevivalThenQuestionThenRows) {
  SetPoolLives(1, 0);
  const StagePool& pool = Pool(1);
  SetRandomSeed(99);
  std::vector<int> revived;
  for (int i = 0; i < pool.Count; ++i) {
    if (Random(100) < 5) revived.push_back(i);
  }
  revived.push_back(Random(pool.Count));
  std::set<int> alive(revived.begin(), revived.end());
  const int pool_count = static_cast<int>(alive.size());
  const int question = Random(pool_count) + 1;
  const int correct = Random(8) + 1;
  const int second_draw = Random(StageWordCount[0]) + 1;

  SetRandomSeed(99);
  StartStage();
  ASSERT_EQ(CurrentGame.PoolCount, pool_count);
  int k = 0;
  for (int i : alive) {
    EXPECT_EQ(CurrentGame.PoolWord[k], pool.Word[i]) << "the pool keeps the stage pool's order";
    ++k;
  }
  EXPECT_EQ(CurrentGame.QuestionIndex, question);
  EXPECT_EQ(CurrentGame.CorrectChoice, correct);
  const int first_wrong_row = correct == 1 ? 2 : 1;
  if (second_draw != QuestionWord()) {
    EXPECT_EQ(CurrentGame.Choices[first_wrong_row - 1], second_draw);
  }
}

TEST_F(BattleRules, EveryQuestionShowsEightDistinctWordsOfItsStageWithOneCorrect) {
  for (int stage : {1, 26}) {
    CurrentGame.Stage = static_cast<std::uint8_t>(stage);
    SetRandomSeed(static_cast<std::uint32_t>(stage));
    StartStage();
    for (int question = 0; question < 300; ++question) {
      ASSERT_EQ(CurrentGame.ScreenState, Screen::kQuestion);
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
      EXPECT_TRUE(MessageText.empty());
      AnswerChoice(CurrentGame.CorrectChoice);
      if (CurrentGame.PoolCount == 0) break;
      ContinueAfterAnswer();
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
    StartStage();
    CurrentGame.Graded = c.graded;
    CurrentGame.KnownCount = 7;
    const int word = QuestionWord();
    const int stage = CurrentGame.QuestionStage;
    const int pool_count = CurrentGame.PoolCount;
    Life(stage, word) = c.life_before;
    platform_.ClearRecordings();
    AnswerChoice(CurrentGame.CorrectChoice);
    EXPECT_EQ(Life(stage, word), c.life_after) << int(c.graded) << " " << int(c.life_before);
    EXPECT_EQ(CurrentGame.KnownCount, 8);
    EXPECT_EQ(CurrentGame.PoolCount, pool_count - 1);
    EXPECT_EQ(CurrentGame.HP, 3);
    EXPECT_EQ(CurrentGame.MissedCount, 0);
    EXPECT_EQ(MessageText, c.sealed_message ? txt::kMessageHitSealed : txt::kMessageHit);
    EXPECT_EQ(SoundPaths(), std::vector<std::string>{std::string(txt::kWaveHit)});
    EXPECT_EQ(CurrentGame.ScreenState, Screen::kAnswer);
    EXPECT_EQ(FlashCountdown, 0);
    EXPECT_EQ(platform_.FillCount(), 0);
  }
}

TEST_F(BattleRules, ASealedWordIsLeftOutOfTheNextRun) {
  StartStage();
  const int word = QuestionWord();
  const int stage = CurrentGame.QuestionStage;
  AnswerChoice(CurrentGame.CorrectChoice);
  ASSERT_EQ(Life(stage, word), 0);
  const int known = CurrentGame.KnownCount;
  CurrentGame.PoolCount = 0;
  FillPool();
  EXPECT_EQ(CurrentGame.PoolCount, Pool(1).Count - 1);
  for (int i = 0; i < CurrentGame.PoolCount; ++i) {
    EXPECT_FALSE(CurrentGame.PoolWord[i] == word && CurrentGame.PoolStage[i] == stage);
  }
  CurrentGame.KnownCount = 0;
  CountKnown();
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
    StartStage();
    CurrentGame.Graded = c.graded;
    const int word = QuestionWord();
    const int stage = CurrentGame.QuestionStage;
    const int pool_count = CurrentGame.PoolCount;
    Life(stage, word) = c.life_before;
    platform_.ClearRecordings();
    AnswerChoice(WrongRow());
    EXPECT_EQ(Life(stage, word), c.life_after) << int(c.graded) << " " << int(c.life_before);
    EXPECT_EQ(CurrentGame.HP, 2);
    ASSERT_EQ(CurrentGame.MissedCount, 1);
    EXPECT_EQ(CurrentGame.MissedWord[0], word);
    EXPECT_EQ(CurrentGame.MissedStage[0], stage);
    EXPECT_EQ(CurrentGame.PoolCount, pool_count - 1);
    EXPECT_EQ(CurrentGame.KnownCount, 0);
    EXPECT_EQ(MessageText, txt::kMessageMiss);
    EXPECT_EQ(SoundPaths(), std::vector<std::string>{std::string(txt::kWaveMiss)});
    EXPECT_EQ(CurrentGame.ScreenState, Screen::kAnswer);
    EXPECT_EQ(FlashCountdown, 4) << "the flash started and the answer screen took two steps";
  }
}

TEST_F(BattleRules, TheThirdMissEndsTheRunAtTheNextClick) {
  StartStage();
  for (int miss = 1; miss <= 3; ++miss) {
    ASSERT_EQ(CurrentGame.ScreenState, Screen::kQuestion);
    AnswerChoice(WrongRow());
    FlashCountdown = 0;
    platform_.ClearRecordings();
    ContinueAfterAnswer();
  }
  EXPECT_GT(CurrentGame.PoolCount, 0);
  EXPECT_EQ(CurrentGame.ScreenState, Screen::kDead);
  EXPECT_EQ(SoundPaths(), std::vector<std::string>{std::string(txt::kWaveDead)});
}

TEST_F(BattleRules, TheLastQuestionMissedAtOneHpIsADefeatNotNightfall) {
  StartStage();
  CurrentGame.PoolCount = 1;
  NextQuestion();
  CurrentGame.HP = 1;
  AnswerChoice(WrongRow());
  platform_.ClearRecordings();
  ContinueAfterAnswer();
  EXPECT_EQ(CurrentGame.PoolCount, 0);
  EXPECT_EQ(CurrentGame.MissedCount, 1);
  EXPECT_EQ(CurrentGame.ScreenState, Screen::kDead);
  EXPECT_EQ(SoundPaths(), std::vector<std::string>{std::string(txt::kWaveDead)});
}

TEST_F(BattleRules, DontKnowNeverCostsHpEndsInNightfallAndTheReplayKeepsEveryLife) {
  SetLevels(5, 5);
  CurrentGame.Stage = 2;
  StartStage();
  const int asked = CurrentGame.PoolCount;
  ASSERT_GE(asked, 50);
  std::set<std::pair<int, int>> raised;
  while (CurrentGame.ScreenState == Screen::kQuestion) {
    raised.insert({CurrentGame.QuestionStage, QuestionWord()});
    platform_.ClearRecordings();
    AnswerDontKnow();
    ASSERT_EQ(CurrentGame.ScreenState, Screen::kAnswer);
    EXPECT_EQ(CurrentGame.HP, 3);
    EXPECT_EQ(MessageText, txt::kMessageDontKnow);
    EXPECT_EQ(SoundPaths(), std::vector<std::string>{std::string(txt::kWaveDontKnow)});
    EXPECT_EQ(FlashCountdown, 0);
    ContinueAfterAnswer();
  }
  EXPECT_EQ(CurrentGame.ScreenState, Screen::kNightfall);
  EXPECT_EQ(platform_.Sounds().back().path, txt::kWaveNightfall);
  EXPECT_EQ(CurrentGame.MissedCount, asked);
  EXPECT_EQ(static_cast<int>(raised.size()), asked);
  for (auto [stage, word] : raised) EXPECT_EQ(Life(stage, word), 2);
  const std::vector<int> missed(CurrentGame.MissedWord, CurrentGame.MissedWord + asked);

  // The replay: the missed words in their order, ungraded, with the known count kept.
  CurrentGame.KnownCount = 11;
  CurrentGame.HP = 0;
  StartMissedRun();
  EXPECT_EQ(CurrentGame.Graded, 0);
  EXPECT_EQ(CurrentGame.HP, 3);
  EXPECT_EQ(CurrentGame.MissedCount, 0);
  EXPECT_EQ(CurrentGame.KnownCount, 11);
  ASSERT_EQ(CurrentGame.PoolCount, asked);
  EXPECT_EQ(std::vector<int>(CurrentGame.PoolWord, CurrentGame.PoolWord + asked), missed);
  bool hit = false;
  while (CurrentGame.ScreenState == Screen::kQuestion) {
    if (hit) {
      AnswerChoice(CurrentGame.CorrectChoice);
    } else {
      AnswerDontKnow();
    }
    hit = !hit;
    ContinueAfterAnswer();
  }
  EXPECT_EQ(CurrentGame.ScreenState, Screen::kNightfall);
  EXPECT_EQ(CurrentGame.MissedCount, (asked + 1) / 2);
  for (auto [stage, word] : raised) EXPECT_EQ(Life(stage, word), 2) << "an ungraded run";
}

TEST_F(BattleRules, AReplayWithoutAMissClearsTheStage) {
  CurrentGame.Stage = 4;
  StartStage();
  AnswerDontKnow();
  while (CurrentGame.PoolCount > 0) {
    ContinueAfterAnswer();
    AnswerChoice(CurrentGame.CorrectChoice);
  }
  ContinueAfterAnswer();
  ASSERT_EQ(CurrentGame.ScreenState, Screen::kNightfall);
  StartMissedRun();
  ASSERT_EQ(CurrentGame.PoolCount, 1);
  const int word = QuestionWord();
  const int stage = CurrentGame.QuestionStage;
  AnswerChoice(CurrentGame.CorrectChoice);
  EXPECT_EQ(Life(stage, word), 2) << "raised by the don't-know, unchanged by the replay's hit";
  EXPECT_EQ(MessageText, txt::kMessageHit);
  platform_.ClearRecordings();
  ContinueAfterAnswer();
  EXPECT_EQ(CurrentGame.ScreenState, Screen::kStageClear);
  EXPECT_EQ(CurrentGame.Stages[3].Cleared, 1);
  EXPECT_EQ(CurrentGame.Stages[2].Cleared, 0);
  EXPECT_EQ(SoundPaths(), std::vector<std::string>{std::string(txt::kWaveClear)});
  EXPECT_EQ(CurrentGame.KnownCount, Pool(4).Count);
}

TEST_F(BattleRules, AfterADefeatEverySealedWordOfTheStageIsAliveAgain) {
  SetPoolLives(1, 0);
  SetPoolLives(2, 0);
  Life(Pool(1).SourceStage[3], Pool(1).Word[3]) = 7;
  CurrentGame.Stage = 1;
  CurrentGame.HP = 0;
  CurrentGame.MissedCount = 5;
  RestartStage();
  EXPECT_EQ(CurrentGame.ScreenState, Screen::kQuestion);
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
  RestartStage();
  EXPECT_EQ(CurrentGame.ScreenState, Screen::kQuestion);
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
    std::uint8_t state;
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
    NewGame();
    CurrentGame.Stage = static_cast<std::uint8_t>(c.stage);
    CurrentGame.HP = c.hp;
    CurrentGame.PoolCount = c.pool;
    for (int i = 0; i < c.pool; ++i) {
      CurrentGame.PoolWord[i] = i + 1;
      CurrentGame.PoolStage[i] = 1;
    }
    CurrentGame.MissedCount = c.missed;
    platform_.ClearRecordings();
    ContinueAfterAnswer();
    EXPECT_EQ(CurrentGame.ScreenState, c.state) << c.hp << " " << c.pool << " " << c.missed;
    EXPECT_EQ(SoundPaths(), c.sound.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{std::string(c.sound)});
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
    ReviveWord(3, 17);
    EXPECT_EQ(Life(3, 17), revived[i]);
  }
  SetPoolLives(6, 0);
  ReviveStageWords(6, 100);
  for (int i = 0; i < Pool(6).Count; ++i) {
    EXPECT_EQ(Life(Pool(6).SourceStage[i], Pool(6).Word[i]), 1);
  }
  SetPoolLives(6, 0);
  ReviveStageWords(6, 0);
  int alive = 0;
  for (int i = 0; i < Pool(6).Count; ++i) alive += Life(Pool(6).SourceStage[i], Pool(6).Word[i]);
  EXPECT_EQ(alive, 1) << "percent 0 still revives one word";
}

TEST_F(BattleRules, ChoiceTakenLooksOnlyAtTheRowsAbove) {
  for (int k = 0; k < 8; ++k) CurrentGame.Choices[k] = 10 + k;
  EXPECT_FALSE(IsChoiceTaken(1, 10));
  EXPECT_TRUE(IsChoiceTaken(2, 10));
  EXPECT_TRUE(IsChoiceTaken(8, 16));
  EXPECT_FALSE(IsChoiceTaken(7, 16));
  EXPECT_FALSE(IsChoiceTaken(8, 17));
}

TEST_F(BattleRules, BrokenInvariantsAreAssertionFailuresOfUnitStage) {
  CurrentGame.PoolCount = 0;
  EXPECT_THROW(NextQuestion(), AssertionError);
  Life(2, 5) = 0;
  EXPECT_THROW(DamageWord(2, 5), AssertionError);
  EXPECT_THROW(HealWord(2, 5), AssertionError);
  CurrentGame.Graded = 0;
  EXPECT_THROW(DamageWord(2, 5), AssertionError) << "also when the run changes no life";
  EXPECT_THROW(ReviveStageWords(26, 5), AssertionError);
  EXPECT_THROW(ReviveStageWords(0, 5), AssertionError);
  ASSERT_EQ(platform_.Messages().size(), 6u);
  for (const auto& box : platform_.Messages()) {
    EXPECT_NE(box.text.find("UnitStage"), std::string::npos);
  }
}

}  // namespace
}  // namespace wf::test
