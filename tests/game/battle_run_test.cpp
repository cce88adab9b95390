// A whole battle through the program on the headless platform: the title click loads the
// words, the stage intro starts the stage, and clicks on the rows play it to the stage clear.
#include <cstring>

#include "draw/screen_common.h"
#include "game/stage_pools.h"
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
    program_->Start();
  }

  // A click delivered by the window's loop.
  void Click(int x, int y) {
    platform_.QueueClick(x, y);
    RunUntilIdle();
  }
  void ClickRow(int row) { Click(300, session_.RowRects[static_cast<std::size_t>(row)].Top + 12); }
  void ShowStageIntro(int stage) {
    CurrentGame.Stage = static_cast<std::uint8_t>(stage);
    program_->ShowScreen(Screen::kStageIntro);
  }
  // Lets the loop run the red flash to its end.
  void FinishFlash() {
    for (int step = 0; step < 20 && session_.FlashCountdown > 0; ++step) {
      platform_.WaitForEvents(program_->MillisecondsUntilDue());
      program_->Step();
    }
    ASSERT_EQ(session_.FlashCountdown, 0);
  }
  int CountSounds(std::string_view path) const {
    int count = 0;
    for (const auto& sound : platform_.Sounds()) count += sound.path == path;
    return count;
  }
};

TEST_F(BattleRun, AStageIsPlayedThroughNightfallAndItsReplayToTheClear) {
  Click(2, 2);
  ASSERT_EQ(ScreenOf(CurrentGame), Screen::kRangeSettings);
  ShowStageIntro(25);
  const StagePool& pool = StagePools[24];
  ASSERT_EQ(pool.Count, 187);

  Click(300, 200);
  ASSERT_EQ(ScreenOf(CurrentGame), Screen::kQuestion);
  const int missed_word = CurrentGame.PoolWord[CurrentGame.QuestionIndex - 1];
  const int missed_stage = CurrentGame.QuestionStage;
  ClickRow(CurrentGame.CorrectChoice == 1 ? 2 : 1);
  ASSERT_EQ(ScreenOf(CurrentGame), Screen::kAnswer);
  EXPECT_EQ(CurrentGame.HP, 2);
  EXPECT_EQ(session_.MessageText, txt::kMessageMiss);
  FinishFlash();

  Click(300, 200);
  int questions = 1;
  while (ScreenOf(CurrentGame) == Screen::kQuestion) {
    ++questions;
    ClickRow(CurrentGame.CorrectChoice);
    ASSERT_EQ(ScreenOf(CurrentGame), Screen::kAnswer);
    ASSERT_EQ(session_.MessageText, txt::kMessageHitSealed);
    Click(300, 200);
  }
  EXPECT_EQ(questions, pool.Count);
  ASSERT_EQ(ScreenOf(CurrentGame), Screen::kNightfall);
  EXPECT_EQ(CurrentGame.KnownCount, pool.Count - 1);

  Click(300, 200);
  ASSERT_EQ(ScreenOf(CurrentGame), Screen::kQuestion);
  EXPECT_EQ(CurrentGame.PoolCount, 1);
  EXPECT_EQ(CurrentGame.Graded, 0);
  EXPECT_EQ(CurrentGame.PoolWord[CurrentGame.QuestionIndex - 1], missed_word);
  ClickRow(CurrentGame.CorrectChoice);
  Click(300, 200);
  EXPECT_EQ(ScreenOf(CurrentGame), Screen::kStageClear);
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
  ShowStageIntro(3);
  Click(300, 200);
  for (int answered = 0; answered < 5; ++answered) {
    ClickRow(CurrentGame.CorrectChoice);
    Click(300, 200);
  }
  ClickRow(CurrentGame.CorrectChoice == 8 ? 7 : 8);
  FinishFlash();
  Click(300, 200);
  ASSERT_EQ(ScreenOf(CurrentGame), Screen::kQuestion);
  const auto saved = std::make_unique<GameData>(CurrentGame);
  platform_.QueueClose();
  RunUntilIdle();
  ASSERT_TRUE(platform_.Terminating());
  ASSERT_EQ(program_->ExitStatus(), 0);

  // The next run of the program, from its title.
  platform_.ClearTermination();
  platform_.ClearRecordings();
  Program next;
  next.Start();
  next.OnMouseDown(MouseButton::kLeft, 2, 2);
  const GameData& record = next.CurrentGame().Record;
  ASSERT_EQ(ScreenOf(record), Screen::kQuestion);
  EXPECT_EQ(std::memcmp(saved.get(), &record, sizeof(GameData)), 0);
  EXPECT_EQ(record.HP, 2);
  EXPECT_EQ(record.KnownCount, 5);
  EXPECT_EQ(record.MissedCount, 1);
  const std::array<Rect, 10>& rows = next.Session().RowRects;
  const Pixel row = platform_.WindowPixel(300, rows[1].Top + 1);
  EXPECT_TRUE(row.Red == row.Green && row.Red >= 200 && row.Red <= 220) << "a meaning row";
  ASSERT_EQ(platform_.Speech().size(), 1u) << "the restored question is spoken as a new one";
  EXPECT_EQ(platform_.Speech()[0].word, AskedWord(next.CurrentGame()));

  // The saved question is answered as it was asked.
  const int word = record.PoolWord[record.QuestionIndex - 1];
  const int stage = record.QuestionStage;
  next.OnMouseDown(MouseButton::kLeft, 300,
                   rows[static_cast<std::size_t>(record.CorrectChoice)].Top + 12);
  EXPECT_EQ(record.Stages[stage - 1].WordLife[word - 1], 0);
  EXPECT_EQ(record.KnownCount, 6);
}

}  // namespace
}  // namespace wf::test
