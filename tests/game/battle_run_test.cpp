// A whole battle through the main form on the headless platform: the title click loads the
// words, the stage intro starts the stage, and clicks on the rows play it to the stage clear.
#include <cstring>

#include "draw/screen_common.h"
#include "game/stage_pools.h"
#include "shell/application.h"
#include "shell/main_form.h"
#include "tests/common/synthetic_words.h"
#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

class BattleRun : public HeadlessTest {
 protected:
  BattleRun() {
    WriteBmp("dat/title.bmp", 600, 450, std::vector<std::uint8_t>(600 * 450 * 3, 90));
    WriteMergedFile(".", SyntheticWords());
    form_ = std::make_unique<MainForm>();
    Application::SetMainForm(form_.get());
  }
  ~BattleRun() override { form_.reset(); }

  void Click(int x, int y) { form_->OnMouseDown(MouseButton::kLeft, x, y); }
  void ClickRow(int row) { Click(300, RowRects[row].Top + 12); }
  int CountSounds(std::string_view path) const {
    int count = 0;
    for (const auto& sound : platform_.Sounds()) count += sound.path == path;
    return count;
  }

  std::unique_ptr<MainForm> form_;
};

TEST_F(BattleRun, AStageIsPlayedThroughNightfallAndItsReplayToTheClear) {
  Click(2, 2);
  ASSERT_EQ(CurrentGame.ScreenState, Screen::kRangeSettings);
  CurrentGame.Stage = 25;
  SetScreenState(Screen::kStageIntro);
  const StagePool& pool = StagePools[24];
  ASSERT_EQ(pool.Count, 187);

  Click(300, 200);
  ASSERT_EQ(CurrentGame.ScreenState, Screen::kQuestion);
  const int missed_word = CurrentGame.PoolWord[CurrentGame.QuestionIndex - 1];
  const int missed_stage = CurrentGame.QuestionStage;
  ClickRow(CurrentGame.CorrectChoice == 1 ? 2 : 1);
  ASSERT_EQ(CurrentGame.ScreenState, Screen::kAnswer);
  EXPECT_EQ(CurrentGame.HP, 2);
  for (int tick = 0; tick < 4; ++tick) FrameTick();
  EXPECT_EQ(FlashCountdown, 0);

  Click(300, 200);
  int questions = 1;
  while (CurrentGame.ScreenState == Screen::kQuestion) {
    ++questions;
    ClickRow(CurrentGame.CorrectChoice);
    ASSERT_EQ(CurrentGame.ScreenState, Screen::kAnswer);
    Click(300, 200);
  }
  EXPECT_EQ(questions, pool.Count);
  ASSERT_EQ(CurrentGame.ScreenState, Screen::kNightfall);
  EXPECT_EQ(CurrentGame.KnownCount, pool.Count - 1);

  Click(300, 200);
  ASSERT_EQ(CurrentGame.ScreenState, Screen::kQuestion);
  EXPECT_EQ(CurrentGame.PoolCount, 1);
  EXPECT_EQ(CurrentGame.Graded, 0);
  EXPECT_EQ(CurrentGame.PoolWord[CurrentGame.QuestionIndex - 1], missed_word);
  ClickRow(CurrentGame.CorrectChoice);
  Click(300, 200);
  EXPECT_EQ(CurrentGame.ScreenState, Screen::kStageClear);
  EXPECT_EQ(CurrentGame.Stages[24].Cleared, 1);
  EXPECT_EQ(CurrentGame.KnownCount, pool.Count);

  for (int i = 0; i < pool.Count; ++i) {
    const int word = pool.Word[i];
    const int stage = pool.SourceStage[i];
    const int expected = word == missed_word && stage == missed_stage ? 2 : 0;
    EXPECT_EQ(CurrentGame.Stages[stage - 1].WordLife[word - 1], expected) << stage << ":" << word;
  }
  EXPECT_EQ(CountSounds(txt::kWaveMiss), 1);
  EXPECT_EQ(CountSounds(txt::kWaveHit), pool.Count);
  EXPECT_EQ(CountSounds(txt::kWaveNightfall), 1);
  EXPECT_EQ(platform_.Sounds().back().path, txt::kWaveClear);
}

TEST_F(BattleRun, AQuestionLeftOpenIsShownAgainAfterTheNextStart) {
  Click(2, 2);
  CurrentGame.Stage = 3;
  SetScreenState(Screen::kStageIntro);
  Click(300, 200);
  for (int answered = 0; answered < 5; ++answered) {
    ClickRow(CurrentGame.CorrectChoice);
    Click(300, 200);
  }
  ClickRow(CurrentGame.CorrectChoice == 8 ? 7 : 8);
  for (int tick = 0; tick < 4; ++tick) FrameTick();
  Click(300, 200);
  ASSERT_EQ(CurrentGame.ScreenState, Screen::kQuestion);
  const auto saved = std::make_unique<GameData>(CurrentGame);
  form_->OnClose();
  form_.reset();

  CurrentGame = GameData{};
  form_ = std::make_unique<MainForm>();
  Application::SetMainForm(form_.get());
  platform_.ClearRecordings();
  Click(2, 2);
  ASSERT_EQ(CurrentGame.ScreenState, Screen::kQuestion);
  EXPECT_EQ(std::memcmp(saved.get(), &CurrentGame, sizeof(GameData)), 0);
  EXPECT_EQ(CurrentGame.HP, 2);
  EXPECT_EQ(CurrentGame.KnownCount, 5);
  EXPECT_EQ(CurrentGame.MissedCount, 1);
  const Rgb row = platform_.WindowPixel(300, RowRects[1].Top + 1);
  EXPECT_TRUE(row.red == row.green && row.red >= 200 && row.red <= 220) << "a meaning row";

  // The saved question is answered as it was asked.
  const int word = CurrentGame.PoolWord[CurrentGame.QuestionIndex - 1];
  const int stage = CurrentGame.QuestionStage;
  ClickRow(CurrentGame.CorrectChoice);
  EXPECT_EQ(CurrentGame.Stages[stage - 1].WordLife[word - 1], 0);
  EXPECT_EQ(CurrentGame.KnownCount, 6);
}

}  // namespace
}  // namespace wf::test
