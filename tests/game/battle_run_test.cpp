// A whole battle through the program on the headless platform: the title click loads the
// words, the stage intro starts the stage, and clicks on the rows play it to the stage clear.
#include <cstring>

#include "draw/screen_common.h"
#include "game/battle_stages.h"
#include "tests/common/synthetic_words.h"
#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

class BattleRun : public HeadlessTest {
 protected:
  // The fixture writes a 600 x 450 grey title picture and a merged word file of synthetic words,
  // then starts the fixture's program.
  BattleRun() {
    WriteBmp("dat/title.bmp", 600, 450, std::vector<std::uint8_t>(600 * 450 * 3, 90));
    WriteMergedFile(".", SyntheticWords());
    Program_->Start();
  }

  // A click delivered by the window's loop.
  void Click(int x, int y) {
    Platform_.QueueClick(x, y);
    RunUntilIdle();
  }
  // The 1-based row number indexes RowRects directly. The click lands 12 pixels below the row's
  // top at x 300.
  void ClickRow(int row) { Click(300, Session_.RowRects[static_cast<std::size_t>(row)].Top + 12); }
  void ShowStageIntro(int stage) {
    CurrentGame_.Stage = static_cast<std::uint8_t>(stage);
    Program_->ShowScreen(Screen::kStageIntro);
  }
  // Lets the loop run the red flash to its end.
  void FinishFlash() {
    // Each step waits as long as the program says its next timer is due, then runs one step. After
    // 20 steps the flash must have run out.
    for (int step = 0; step < 20 && Session_.FlashCountdown > 0; ++step) {
      Platform_.WaitForEvents(Program_->MillisecondsUntilDue());
      Program_->Step();
    }
    ASSERT_EQ(Session_.FlashCountdown, 0);
  }
  int CountSounds(std::string_view path) const {
    int count = 0;
    for (const auto& sound : Platform_.Sounds()) count += sound.Path == path;
    return count;
  }
};

TEST_F(BattleRun, AStageIsPlayedThroughNightfallAndItsReplayToTheClear) {
  Click(2, 2);
  ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kRangeSettings);
  // With the synthetic words, stage 25's pool holds 187 words.
  ShowStageIntro(25);
  const BattleStageWords& pool = BattleStages_[24];
  ASSERT_EQ(pool.Count, 187);

  Click(300, 200);
  ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kQuestion);
  const int missed_word = CurrentGame_.PoolWord[CurrentGame_.QuestionIndex - 1];
  const int missed_stage = CurrentGame_.QuestionStage;
  // A wrong row is row 2 when the correct row is 1, else row 1.
  ClickRow(CurrentGame_.CorrectChoice == 1 ? 2 : 1);
  ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kAnswer);
  EXPECT_EQ(CurrentGame_.HP, 2);
  EXPECT_EQ(Session_.MessageText, txt::kMessageMiss);
  FinishFlash();

  Click(300, 200);
  int questions = 1;
  while (ScreenOf(CurrentGame_) == Screen::kQuestion) {
    ++questions;
    ClickRow(CurrentGame_.CorrectChoice);
    ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kAnswer);
    // Every later question is a fresh word at life 1 in a graded run, so each correct click seals
    // it and shows the sealed message.
    ASSERT_EQ(Session_.MessageText, txt::kMessageHitSealed);
    Click(300, 200);
  }
  // questions also counts the missed first question, so it equals the pool size.
  EXPECT_EQ(questions, pool.Count);
  ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kNightfall);
  EXPECT_EQ(CurrentGame_.KnownCount, pool.Count - 1);

  Click(300, 200);
  ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kQuestion);
  EXPECT_EQ(CurrentGame_.PoolCount, 1);
  EXPECT_EQ(CurrentGame_.Graded, 0);
  EXPECT_EQ(CurrentGame_.PoolWord[CurrentGame_.QuestionIndex - 1], missed_word);
  ClickRow(CurrentGame_.CorrectChoice);
  Click(300, 200);
  EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kStageClear);
  EXPECT_EQ(CurrentGame_.Stages[24].Cleared, 1);
  EXPECT_EQ(CurrentGame_.KnownCount, pool.Count);

  for (int i = 0; i < pool.Count; ++i) {
    const int word = pool.Word[i];
    const int stage = pool.SourceStage[i];
    // The missed word went from 1 to 2 on the miss, and the ungraded replay hit left it there.
    // Every other word was sealed.
    const int expected = word == missed_word && stage == missed_stage ? 2 : 0;
    EXPECT_EQ(CurrentGame_.Stages[stage - 1].WordLife[word - 1], expected) << stage << ":" << word;
  }
  EXPECT_EQ(CountSounds(txt::kWaveMiss), 1);
  // The hit sound plays 186 times in the graded run and once in the replay, 187 in all.
  EXPECT_EQ(CountSounds(txt::kWaveHit), pool.Count);
  EXPECT_EQ(CountSounds(txt::kWaveNightfall), 1);
  EXPECT_EQ(Platform_.Sounds().back().Path, txt::kWaveClear);
}

TEST_F(BattleRun, AQuestionLeftOpenIsShownAgainAfterTheNextStart) {
  Click(2, 2);
  ShowStageIntro(3);
  Click(300, 200);
  for (int answered = 0; answered < 5; ++answered) {
    ClickRow(CurrentGame_.CorrectChoice);
    Click(300, 200);
  }
  // Row 8 or 7 is a wrong answer, so this costs the sixth question's HP and adds it to the missed
  // list.
  ClickRow(CurrentGame_.CorrectChoice == 8 ? 7 : 8);
  FinishFlash();
  Click(300, 200);
  ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kQuestion);
  // The record is copied right after the question is shown, before the window is closed.
  const auto saved = std::make_unique<GameData>(CurrentGame_);
  Platform_.QueueClose();
  RunUntilIdle();
  ASSERT_TRUE(Platform_.Terminating());
  ASSERT_EQ(Program_->ExitStatus(), 0);

  // The next run of the program, from its title.
  Platform_.ClearTermination();
  Platform_.ClearRecordings();
  // The second program runs on the same headless platform and files, so it reads what the first
  // one saved on close.
  Program next;
  next.Start();
  next.OnMouseDown(MouseButton::kLeft, 2, 2);
  const GameData& record = next.CurrentGame().Record;
  ASSERT_EQ(ScreenOf(record), Screen::kQuestion);
  // The restored record must match the saved copy byte for byte, including the open question and
  // its choices.
  EXPECT_EQ(std::memcmp(saved.get(), &record, sizeof(GameData)), 0);
  EXPECT_EQ(record.HP, 2);
  EXPECT_EQ(record.KnownCount, 5);
  EXPECT_EQ(record.MissedCount, 1);
  const std::array<Rect, 10>& rows = next.Session().RowRects;
  const Pixel row = Platform_.WindowPixel(300, rows[1].Top + 1);
  // Row 1 must be drawn as a grey between 200 and 220, the colour the check names a meaning row.
  EXPECT_TRUE(row.Red == row.Green && row.Red >= 200 && row.Red <= 220) << "a meaning row";
  ASSERT_EQ(Platform_.Speech().size(), 1u) << "the restored question is spoken as a new one";
  EXPECT_EQ(Platform_.Speech()[0].Word, AskedWord(next.CurrentGame()));

  // The saved question is answered as it was asked.
  const int word = record.PoolWord[record.QuestionIndex - 1];
  const int stage = record.QuestionStage;
  // The click goes straight to OnMouseDown, not through the platform loop. The correct row seals
  // the word at life 1 and raises KnownCount from 5 to 6.
  next.OnMouseDown(MouseButton::kLeft, 300,
                   rows[static_cast<std::size_t>(record.CorrectChoice)].Top + 12);
  EXPECT_EQ(record.Stages[stage - 1].WordLife[word - 1], 0);
  EXPECT_EQ(record.KnownCount, 6);
}

}  // namespace
}  // namespace wf::test
