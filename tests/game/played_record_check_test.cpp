// Differential check of the save check against the battle rules: random play with the real
// rules leaves, after every click, a record that the load check accepts. The check refuses what
// play cannot produce; this keeps it from refusing anything play can.
#include <array>
#include <random>

#include "game/battle_rules.h"
#include "game/game_data_check.h"
#include "shell/main_form.h"
#include "tests/game/battle_fixture.h"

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

  // One click on the current battle screen: a question is answered wrongly, with "分からない"
  // or rightly at the rates of this battle.
  void ClickBattleScreen(int wrong_percent, int dont_know_percent) {
    switch (CurrentGame.ScreenState) {
      case Screen::kQuestion: {
        const int roll = Pick(100);
        if (roll < wrong_percent) {
          AnswerChoice(CurrentGame.CorrectChoice % kChoiceCount + 1);
        } else if (roll < wrong_percent + dont_know_percent) {
          AnswerDontKnow();
        } else {
          AnswerChoice(CurrentGame.CorrectChoice);
        }
        break;
      }
      case Screen::kAnswer:
        ContinueAfterAnswer();
        break;
      case Screen::kDead:
        RestartStage();
        break;
      case Screen::kNightfall:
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
  constexpr int kWrongPercent[] = {0, 1, 3, 30};
  constexpr int kDontKnowPercent[] = {0, 10, 40};
  int checked = 0;
  int clears = 0;
  std::array<int, Screen::kRangeSettings + 1> seen{};
  for (int battle = 0; checked < 4000; ++battle) {
    // Lives carry over from battle to battle, so sealed and long-lived words accumulate. The
    // range settings and the stage select may leave any stage and level range; single levels
    // keep the pools short enough for battles to end.
    const int level = 1 + Pick(kLevelCount);
    SetLevels(level, level);
    CurrentGame.Stage = static_cast<std::uint8_t>(battle % 10 == 9 ? 26 : 1 + Pick(25));
    SetScreenState(Screen::kStageIntro);
    ASSERT_EQ(FindImpossibleField(CurrentGame), "");
    const int wrong = kWrongPercent[Pick(4)];
    const int dont_know = kDontKnowPercent[Pick(3)];
    StartStage();
    for (int click = 0; click < 400 && CurrentGame.ScreenState != Screen::kStageClear; ++click) {
      ASSERT_EQ(FindImpossibleField(CurrentGame), "")
          << "battle " << battle << ", click " << click << ", screen "
          << int{CurrentGame.ScreenState};
      ++checked;
      ++seen[CurrentGame.ScreenState];
      ClickBattleScreen(wrong, dont_know);
      ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_EQ(FindImpossibleField(CurrentGame), "");
    clears += CurrentGame.ScreenState == Screen::kStageClear;
  }
  // The battles reached every end of a run, not just the question screens.
  EXPECT_GT(clears, 3);
  EXPECT_GT(seen[Screen::kDead], 3);
  EXPECT_GT(seen[Screen::kNightfall], 3);
}

}  // namespace
}  // namespace wf::test
