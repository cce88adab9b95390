// Differential check of the save check against the battle rules: random play with the real
// rules leaves, after every click, a record that the load check accepts. The check refuses what
// play cannot produce; this keeps it from refusing anything play can.
#include <array>
#include <random>

#include "game/battle_rules.h"
#include "game/game_data_check.h"
#include "tests/game/battle_fixture.h"

namespace wf::test {
namespace {

class PlayedRecords : public BattleTest {
 protected:
  int Pick(int count) { return static_cast<int>(Chooser_() % static_cast<unsigned>(count)); }

  // One click on the current battle screen: a question is answered wrongly, with "分からない"
  // or rightly at the rates of this battle.
  void ClickBattleScreen(int wrong_percent, int dont_know_percent) {
    switch (ScreenOf(CurrentGame_)) {
      case Screen::kQuestion: {
        const int roll = Pick(100);
        if (roll < wrong_percent) {
          AnswerChoice(Game_, CurrentGame_.CorrectChoice % kChoiceCount + 1);
        } else if (roll < wrong_percent + dont_know_percent) {
          AnswerDontKnow(Game_);
        } else {
          AnswerChoice(Game_, CurrentGame_.CorrectChoice);
        }
        break;
      }
      case Screen::kAnswer:
        ContinueAfterAnswer(Game_);
        break;
      case Screen::kDead:
        RestartStage(Game_);
        break;
      case Screen::kNightfall:
        StartMissedRun(Game_);
        break;
      default:
        FAIL() << "battle left on screen " << int{CurrentGame_.ScreenState};
    }
  }

  std::mt19937 Chooser_{20260101};
};

TEST_F(PlayedRecords, EveryRecordOfRandomBattlesPassesTheLoadCheck) {
  constexpr int kWrongPercent[] = {0, 1, 3, 30};
  constexpr int kDontKnowPercent[] = {0, 10, 40};
  int checked = 0;
  int clears = 0;
  std::array<int, kLastScreen + 1> seen{};
  for (int battle = 0; checked < 4000; ++battle) {
    // Lives carry over from battle to battle, so sealed and long-lived words accumulate. The
    // range settings and the stage select may leave any stage and level range; single levels
    // keep the pools short enough for battles to end.
    const int level = 1 + Pick(kLevelCount);
    SetLevels(level, level);
    CurrentGame_.Stage = static_cast<std::uint8_t>(battle % 10 == 9 ? 26 : 1 + Pick(25));
    SetScreen(CurrentGame_, Screen::kStageIntro);
    ASSERT_EQ(FindImpossibleField(CurrentGame_), "");
    const int wrong = kWrongPercent[Pick(4)];
    const int dont_know = kDontKnowPercent[Pick(3)];
    StartStage(Game_);
    for (int click = 0; click < 400 && ScreenOf(CurrentGame_) != Screen::kStageClear; ++click) {
      ASSERT_EQ(FindImpossibleField(CurrentGame_), "")
          << "battle " << battle << ", click " << click << ", screen "
          << int{CurrentGame_.ScreenState};
      ++checked;
      ++seen[CurrentGame_.ScreenState];
      ClickBattleScreen(wrong, dont_know);
      ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_EQ(FindImpossibleField(CurrentGame_), "");
    clears += ScreenOf(CurrentGame_) == Screen::kStageClear;
  }
  // The battles reached every end of a run, not just the question screens.
  EXPECT_GT(clears, 3);
  EXPECT_GT(seen[static_cast<std::size_t>(Screen::kDead)], 3);
  EXPECT_GT(seen[static_cast<std::size_t>(Screen::kNightfall)], 3);
}

}  // namespace
}  // namespace wf::test
