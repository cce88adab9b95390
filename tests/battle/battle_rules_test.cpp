// The rules of a battle: runs, questions, hits, misses, "分からない" and the end of a run.
#include <set>

#include "game/unit_stage.h"
#include "shell/unit_form.h"
#include "support/assertion.h"
#include "tests/battle/battle_fixture.h"
#include "texts.h"

namespace wf::test {
namespace {

using BattleRules = BattleTest;

TEST_F(BattleRules, AStageWithEveryWordSealedRevivesAtLeastOneAndAsksIt) {
  for (int stage : {1, 13, 25}) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
      SetRandomSeed(seed);
      SetPoolLives(stage, 0);
      GameData.Stage = static_cast<std::uint8_t>(stage);
      StartStage();
      ASSERT_EQ(GameData.ScreenState, ssQuestion) << stage << " seed " << seed;
      EXPECT_GE(GameData.PoolCount, 1);
      EXPECT_EQ(GameData.KnownCount + GameData.PoolCount, Pool(stage).Count)
          << "every word of the stage is either known or asked";
      for (int i = 0; i < GameData.PoolCount; ++i) {
        EXPECT_EQ(Life(GameData.PoolStage[i], GameData.PoolWord[i]), 1);
      }
      EXPECT_EQ(GameData.Graded, 1);
      EXPECT_EQ(GameData.HP, 3);
      EXPECT_EQ(GameData.MissedCount, 0);
    }
  }
}

TEST_F(BattleRules, StageAnotherWithEveryWordSealedIsClearedAtOnceWithoutAMark) {
  for (int stage = 1; stage <= 25; ++stage) SetPoolLives(stage, 0);
  GameData.Stage = 26;
  StartStage();
  EXPECT_EQ(GameData.ScreenState, ssStageClear);
  EXPECT_EQ(GameData.PoolCount, 0);
  int total = 0;
  for (int stage = 1; stage <= 25; ++stage) {
    EXPECT_EQ(GameData.Stages[stage - 1].Cleared, 0) << stage;
    total += Pool(stage).Count;
  }
  EXPECT_EQ(GameData.KnownCount, total);
  EXPECT_EQ(SoundPaths(), std::vector<std::string>{std::string(txt::kWaveClear)});
  for (int stage = 1; stage <= 25; ++stage) {
    const TStagePool& pool = Pool(stage);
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
  GameData.Stage = 26;
  StartStage();
  ASSERT_EQ(GameData.PoolCount, 3);
  EXPECT_EQ(GameData.PoolWord[0], Pool(1).Word[7]);
  EXPECT_EQ(GameData.PoolWord[1], Pool(3).Word[4]);
  EXPECT_EQ(GameData.PoolWord[2], Pool(20).Word[0]);
  EXPECT_EQ(GameData.PoolStage[2], Pool(20).SourceStage[0]);
  EXPECT_EQ(GameData.KnownCount, 1274 - 3);
}

// The random draws of a stage start, in order: one per pool word for the 5 % revival, one for
// the word that is always revived, the question, the correct row, then the wrong rows.
TEST_F(BattleRules, StageStartDrawsRevivalThenQuestionThenRows) {
  SetPoolLives(1, 0);
  const TStagePool& pool = Pool(1);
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
  ASSERT_EQ(GameData.PoolCount, pool_count);
  int k = 0;
  for (int i : alive) {
    EXPECT_EQ(GameData.PoolWord[k], pool.Word[i]) << "the pool keeps the stage pool's order";
    ++k;
  }
  EXPECT_EQ(GameData.QuestionIndex, question);
  EXPECT_EQ(GameData.CorrectChoice, correct);
  const int first_wrong_row = correct == 1 ? 2 : 1;
  if (second_draw != QuestionWord()) {
    EXPECT_EQ(GameData.Choices[first_wrong_row - 1], second_draw);
  }
}

TEST_F(BattleRules, EveryQuestionShowsEightDistinctWordsOfItsStageWithOneCorrect) {
  for (int stage : {1, 26}) {
    GameData.Stage = static_cast<std::uint8_t>(stage);
    SetRandomSeed(static_cast<std::uint32_t>(stage));
    StartStage();
    for (int question = 0; question < 300; ++question) {
      ASSERT_EQ(GameData.ScreenState, ssQuestion);
      const int source = GameData.QuestionStage;
      EXPECT_EQ(source, GameData.PoolStage[GameData.QuestionIndex - 1]);
      std::set<int> words(GameData.Choices, GameData.Choices + 8);
      EXPECT_EQ(words.size(), 8u);
      int correct = 0;
      for (int k = 1; k <= 8; ++k) {
        const int w = GameData.Choices[k - 1];
        EXPECT_GE(w, 1);
        EXPECT_LE(w, StageWordCount[source - 1]);
        if (w == QuestionWord()) {
          ++correct;
          EXPECT_EQ(k, GameData.CorrectChoice);
        }
      }
      EXPECT_EQ(correct, 1);
      EXPECT_TRUE(MessageText.empty());
      AnswerChoice(GameData.CorrectChoice);
      if (GameData.PoolCount == 0) break;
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
    GameData.Graded = c.graded;
    GameData.KnownCount = 7;
    const int word = QuestionWord();
    const int stage = GameData.QuestionStage;
    const int pool_count = GameData.PoolCount;
    Life(stage, word) = c.life_before;
    platform_.ClearRecordings();
    AnswerChoice(GameData.CorrectChoice);
    EXPECT_EQ(Life(stage, word), c.life_after) << int(c.graded) << " " << int(c.life_before);
    EXPECT_EQ(GameData.KnownCount, 8);
    EXPECT_EQ(GameData.PoolCount, pool_count - 1);
    EXPECT_EQ(GameData.HP, 3);
    EXPECT_EQ(GameData.MissedCount, 0);
    EXPECT_EQ(MessageText, c.sealed_message ? txt::kMessageHitSealed : txt::kMessageHit);
    EXPECT_EQ(SoundPaths(), std::vector<std::string>{std::string(txt::kWaveHit)});
    EXPECT_EQ(GameData.ScreenState, ssAnswer);
    EXPECT_EQ(FlashCountdown, 0);
    EXPECT_EQ(platform_.FillCount(), 0);
  }
}

TEST_F(BattleRules, ASealedWordIsLeftOutOfTheNextRun) {
  StartStage();
  const int word = QuestionWord();
  const int stage = GameData.QuestionStage;
  AnswerChoice(GameData.CorrectChoice);
  ASSERT_EQ(Life(stage, word), 0);
  const int known = GameData.KnownCount;
  GameData.PoolCount = 0;
  FillPool();
  EXPECT_EQ(GameData.PoolCount, Pool(1).Count - 1);
  for (int i = 0; i < GameData.PoolCount; ++i) {
    EXPECT_FALSE(GameData.PoolWord[i] == word && GameData.PoolStage[i] == stage);
  }
  GameData.KnownCount = 0;
  CountKnown();
  EXPECT_EQ(GameData.KnownCount, 1);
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
    GameData.Graded = c.graded;
    const int word = QuestionWord();
    const int stage = GameData.QuestionStage;
    const int pool_count = GameData.PoolCount;
    Life(stage, word) = c.life_before;
    platform_.ClearRecordings();
    AnswerChoice(WrongRow());
    EXPECT_EQ(Life(stage, word), c.life_after) << int(c.graded) << " " << int(c.life_before);
    EXPECT_EQ(GameData.HP, 2);
    ASSERT_EQ(GameData.MissedCount, 1);
    EXPECT_EQ(GameData.MissedWord[0], word);
    EXPECT_EQ(GameData.MissedStage[0], stage);
    EXPECT_EQ(GameData.PoolCount, pool_count - 1);
    EXPECT_EQ(GameData.KnownCount, 0);
    EXPECT_EQ(MessageText, txt::kMessageMiss);
    EXPECT_EQ(SoundPaths(), std::vector<std::string>{std::string(txt::kWaveMiss)});
    EXPECT_EQ(GameData.ScreenState, ssAnswer);
    EXPECT_EQ(FlashCountdown, 4) << "the flash started and the answer screen took two steps";
  }
}

TEST_F(BattleRules, TheThirdMissEndsTheRunAtTheNextClick) {
  StartStage();
  for (int miss = 1; miss <= 3; ++miss) {
    ASSERT_EQ(GameData.ScreenState, ssQuestion);
    AnswerChoice(WrongRow());
    FlashCountdown = 0;
    platform_.ClearRecordings();
    ContinueAfterAnswer();
  }
  EXPECT_GT(GameData.PoolCount, 0);
  EXPECT_EQ(GameData.ScreenState, ssDead);
  EXPECT_EQ(SoundPaths(), std::vector<std::string>{std::string(txt::kWaveDead)});
}

TEST_F(BattleRules, TheLastQuestionMissedAtOneHpIsADefeatNotNightfall) {
  StartStage();
  GameData.PoolCount = 1;
  NextQuestion();
  GameData.HP = 1;
  AnswerChoice(WrongRow());
  platform_.ClearRecordings();
  ContinueAfterAnswer();
  EXPECT_EQ(GameData.PoolCount, 0);
  EXPECT_EQ(GameData.MissedCount, 1);
  EXPECT_EQ(GameData.ScreenState, ssDead);
  EXPECT_EQ(SoundPaths(), std::vector<std::string>{std::string(txt::kWaveDead)});
}

TEST_F(BattleRules, DontKnowNeverCostsHpEndsInNightfallAndTheReplayKeepsEveryLife) {
  SetLevels(5, 5);
  GameData.Stage = 2;
  StartStage();
  const int asked = GameData.PoolCount;
  ASSERT_GE(asked, 50);
  std::set<std::pair<int, int>> raised;
  while (GameData.ScreenState == ssQuestion) {
    raised.insert({GameData.QuestionStage, QuestionWord()});
    platform_.ClearRecordings();
    AnswerDontKnow();
    ASSERT_EQ(GameData.ScreenState, ssAnswer);
    EXPECT_EQ(GameData.HP, 3);
    EXPECT_EQ(MessageText, txt::kMessageDontKnow);
    EXPECT_EQ(SoundPaths(), std::vector<std::string>{std::string(txt::kWaveDontKnow)});
    EXPECT_EQ(FlashCountdown, 0);
    ContinueAfterAnswer();
  }
  EXPECT_EQ(GameData.ScreenState, ssNightfall);
  EXPECT_EQ(platform_.Sounds().back().path, txt::kWaveNightfall);
  EXPECT_EQ(GameData.MissedCount, asked);
  EXPECT_EQ(static_cast<int>(raised.size()), asked);
  for (auto [stage, word] : raised) EXPECT_EQ(Life(stage, word), 2);
  const std::vector<int> missed(GameData.MissedWord, GameData.MissedWord + asked);

  // The replay: the missed words in their order, ungraded, with the known count kept.
  GameData.KnownCount = 11;
  GameData.HP = 0;
  StartMissedRun();
  EXPECT_EQ(GameData.Graded, 0);
  EXPECT_EQ(GameData.HP, 3);
  EXPECT_EQ(GameData.MissedCount, 0);
  EXPECT_EQ(GameData.KnownCount, 11);
  ASSERT_EQ(GameData.PoolCount, asked);
  EXPECT_EQ(std::vector<int>(GameData.PoolWord, GameData.PoolWord + asked), missed);
  bool hit = false;
  while (GameData.ScreenState == ssQuestion) {
    if (hit) {
      AnswerChoice(GameData.CorrectChoice);
    } else {
      AnswerDontKnow();
    }
    hit = !hit;
    ContinueAfterAnswer();
  }
  EXPECT_EQ(GameData.ScreenState, ssNightfall);
  EXPECT_EQ(GameData.MissedCount, (asked + 1) / 2);
  for (auto [stage, word] : raised) EXPECT_EQ(Life(stage, word), 2) << "an ungraded run";
}

TEST_F(BattleRules, AReplayWithoutAMissClearsTheStage) {
  GameData.Stage = 4;
  StartStage();
  AnswerDontKnow();
  while (GameData.PoolCount > 0) {
    ContinueAfterAnswer();
    AnswerChoice(GameData.CorrectChoice);
  }
  ContinueAfterAnswer();
  ASSERT_EQ(GameData.ScreenState, ssNightfall);
  StartMissedRun();
  ASSERT_EQ(GameData.PoolCount, 1);
  const int word = QuestionWord();
  const int stage = GameData.QuestionStage;
  AnswerChoice(GameData.CorrectChoice);
  EXPECT_EQ(Life(stage, word), 2) << "raised by the don't-know, unchanged by the replay's hit";
  EXPECT_EQ(MessageText, txt::kMessageHit);
  platform_.ClearRecordings();
  ContinueAfterAnswer();
  EXPECT_EQ(GameData.ScreenState, ssStageClear);
  EXPECT_EQ(GameData.Stages[3].Cleared, 1);
  EXPECT_EQ(GameData.Stages[2].Cleared, 0);
  EXPECT_EQ(SoundPaths(), std::vector<std::string>{std::string(txt::kWaveClear)});
  EXPECT_EQ(GameData.KnownCount, Pool(4).Count);
}

TEST_F(BattleRules, AfterADefeatEverySealedWordOfTheStageIsAliveAgain) {
  SetPoolLives(1, 0);
  SetPoolLives(2, 0);
  Life(Pool(1).SourceStage[3], Pool(1).Word[3]) = 7;
  GameData.Stage = 1;
  GameData.HP = 0;
  GameData.MissedCount = 5;
  RestartStage();
  EXPECT_EQ(GameData.ScreenState, ssQuestion);
  EXPECT_EQ(GameData.PoolCount, Pool(1).Count);
  EXPECT_EQ(GameData.KnownCount, 0);
  EXPECT_EQ(GameData.MissedCount, 0);
  EXPECT_EQ(GameData.HP, 3);
  const TStagePool& pool = Pool(1);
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
  GameData.Stage = 26;
  RestartStage();
  EXPECT_EQ(GameData.ScreenState, ssQuestion);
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
  EXPECT_EQ(GameData.KnownCount + GameData.PoolCount, total);
}

TEST_F(BattleRules, ContinueAfterAnswerDecidesInOrderDefeatQuestionNightfallClear) {
  struct Case {
    int hp, pool, missed, stage;
    std::uint8_t state;
    std::string_view sound;
    std::uint8_t cleared;
  };
  const Case cases[] = {
      {0, 0, 0, 5, ssDead, txt::kWaveDead, 0},
      {-1, 3, 2, 5, ssDead, txt::kWaveDead, 0},
      {1, 3, 2, 5, ssQuestion, "", 0},
      {1, 0, 2, 5, ssNightfall, txt::kWaveNightfall, 0},
      {3, 0, 0, 5, ssStageClear, txt::kWaveClear, 1},
      {3, 0, 0, 25, ssStageClear, txt::kWaveClear, 1},
      {3, 0, 0, 26, ssStageClear, txt::kWaveClear, 0},
  };
  for (const Case& c : cases) {
    GameData = TGameData{};
    NewGame();
    GameData.Stage = static_cast<std::uint8_t>(c.stage);
    GameData.HP = c.hp;
    GameData.PoolCount = c.pool;
    for (int i = 0; i < c.pool; ++i) {
      GameData.PoolWord[i] = i + 1;
      GameData.PoolStage[i] = 1;
    }
    GameData.MissedCount = c.missed;
    platform_.ClearRecordings();
    ContinueAfterAnswer();
    EXPECT_EQ(GameData.ScreenState, c.state) << c.hp << " " << c.pool << " " << c.missed;
    EXPECT_EQ(SoundPaths(), c.sound.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{std::string(c.sound)});
    int cleared = 0;
    for (const TStageProgress& progress : GameData.Stages) cleared += progress.Cleared;
    EXPECT_EQ(cleared, c.cleared);
    if (c.cleared) {
      EXPECT_EQ(GameData.Stages[c.stage - 1].Cleared, 1);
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
  for (int k = 0; k < 8; ++k) GameData.Choices[k] = 10 + k;
  EXPECT_FALSE(IsChoiceTaken(1, 10));
  EXPECT_TRUE(IsChoiceTaken(2, 10));
  EXPECT_TRUE(IsChoiceTaken(8, 16));
  EXPECT_FALSE(IsChoiceTaken(7, 16));
  EXPECT_FALSE(IsChoiceTaken(8, 17));
}

TEST_F(BattleRules, BrokenInvariantsAreAssertionFailuresOfUnitStage) {
  GameData.PoolCount = 0;
  EXPECT_THROW(NextQuestion(), AssertionError);
  Life(2, 5) = 0;
  EXPECT_THROW(DamageWord(2, 5), AssertionError);
  EXPECT_THROW(HealWord(2, 5), AssertionError);
  GameData.Graded = 0;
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
