// Differential check of the save check against the battle rules: random play with the real
// rules leaves, after every click, a record that the load check accepts. The check refuses what
// play cannot produce; this keeps it from refusing anything play can.
#include <random>

#include "game/battle_rules.h"
#include "game/game_data_check.h"
#include "shell/main_form.h"
#include "tests/battle/battle_fixture.h"

namespace wf::test {
namespace {

// The screens are drawn as in the game, but without text, which would cost most of the time.
class TextlessPlatform : public HeadlessPlatform {
 public:
  void DrawText(const PixelSurface&, int, int, std::string_view, const FontSpec&, Rgb) override {}
};

class PlayedRecords : public BattleTest {
 protected:
  PlayedRecords() { SetHost(&textless_); }
  ~PlayedRecords() override { SetHost(&platform_); }

  int Pick(int count) { return static_cast<int>(chooser_() % static_cast<unsigned>(count)); }

  // One click on the current battle screen, answering right, wrong or "分からない" at random.
  void ClickBattleScreen() {
    switch (CurrentGame.ScreenState) {
      case ssQuestion: {
        const int roll = Pick(100);
        if (roll < 15) {
          AnswerDontKnow();
        } else if (roll < 40) {
          AnswerChoice(CurrentGame.CorrectChoice % kChoiceCount + 1);
        } else {
          AnswerChoice(CurrentGame.CorrectChoice);
        }
        break;
      }
      case ssAnswer:
        ContinueAfterAnswer();
        break;
      case ssDead:
        RestartStage();
        break;
      case ssNightfall:
        StartMissedRun();
        break;
      default:
        FAIL() << "battle left on screen " << int{CurrentGame.ScreenState};
    }
  }

  TextlessPlatform textless_;
  std::mt19937 chooser_{20260101};
};

TEST_F(PlayedRecords, EveryRecordOfRandomBattlesPassesTheLoadCheck) {
  int checked = 0;
  int clears = 0;
  int defeats = 0;
  for (int battle = 0; battle < 80; ++battle) {
    // Lives carry over from battle to battle, so sealed and long-lived words accumulate. The
    // range settings and the stage select may leave any stage and level range; single levels
    // keep the pools short enough for many battles to end.
    const int from = 1 + Pick(kLevelCount);
    SetLevels(from, battle % 8 == 7 ? kLevelCount : from);
    CurrentGame.Stage = static_cast<std::uint8_t>(battle % 10 == 9 ? 26 : 1 + Pick(25));
    SetScreenState(ssStageIntro);
    ASSERT_EQ(FindImpossibleField(CurrentGame), "");
    StartStage();
    for (int click = 0; click < 1500 && CurrentGame.ScreenState != ssStageClear; ++click) {
      ASSERT_EQ(FindImpossibleField(CurrentGame), "")
          << "battle " << battle << ", click " << click << ", screen "
          << int{CurrentGame.ScreenState};
      ++checked;
      defeats += CurrentGame.ScreenState == ssDead;
      ClickBattleScreen();
      ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_EQ(FindImpossibleField(CurrentGame), "");
    clears += CurrentGame.ScreenState == ssStageClear;
  }
  // The runs reached every end of a battle, not just the question screens.
  EXPECT_GT(clears, 5);
  EXPECT_GT(defeats, 5);
  EXPECT_GT(checked, 10000);
}

}  // namespace
}  // namespace wf::test
