// The question's word spoken: when the game asks for it (a question appearing, S, a click on
// the word), M with its notice and its place in the settings file.
#include <cstring>

#include "draw/battle_screen.h"
#include "draw/notice.h"
#include "game/battle_rules.h"
#include "shell/settings.h"
#include "support/save_file.h"
#include "tests/game/battle_fixture.h"

namespace wf::test {
namespace {

// A battle in the program, which receives the keys and clicks.
class WordSpeech : public BattleTest {
 protected:
  // The spoken words in order; an empty one is a stop.
  std::vector<std::string> Spoken() const {
    std::vector<std::string> words;
    for (const auto& record : Platform_.Speech()) words.push_back(record.Word);
    return words;
  }
  void Key(int code, bool ctrl = false, bool alt = false) {
    Program_->OnKeyDown({code, ctrl, alt});
  }
  void Click(int x, int y) { Program_->OnMouseDown(MouseButton::kLeft, x, y); }
  void StartStage() { Program_->ShowOutcome(wf::StartStage(Game_)); }
  void AnswerChoice(int row) { Program_->ShowOutcome(wf::AnswerChoice(Game_, row)); }
  void ContinueAfterAnswer() { Program_->ShowOutcome(wf::ContinueAfterAnswer(Game_)); }
  const std::string& AskedWord() const { return wf::AskedWord(Game_); }
  void AnswerAndGoOn() {
    AnswerChoice(CurrentGame_.CorrectChoice);
    ContinueAfterAnswer();
    ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kQuestion);
  }
  std::vector<std::uint8_t> ScreenBytes() const {
    const ConstPixelSurface surface = std::as_const(Session_.MainBitmap).Surface();
    return {surface.Pixels, surface.Pixels + surface.Stride * surface.Height};
  }
};

TEST_F(WordSpeech, AQuestionIsSpokenWhenItAppearsAndNeverOnRedraws) {
  Platform_.ClearRecordings();
  StartStage();
  const std::string first = AskedWord();
  EXPECT_EQ(Spoken(), std::vector<std::string>{first});
  Program_->OnMouseMove(300, 100);
  Program_->OnMouseMove(10, 370);
  Program_->OnPaint();
  Platform_.AdvanceTime(300);
  Program_->Step();
  Program_->ShowScreen(Screen::kQuestion);
  Click(300, 54);  // between the word and the first row
  EXPECT_EQ(Spoken().size(), 1u) << "moves, paints, frames and redraws say nothing";

  AnswerChoice(WrongRow());
  EXPECT_EQ(Spoken().size(), 1u) << "the answer screen says nothing";
  ContinueAfterAnswer();
  ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kQuestion);
  EXPECT_EQ(Spoken(), (std::vector<std::string>{first, AskedWord()}));
}

TEST_F(WordSpeech, AQuestionRestoredFromTheSaveIsSpokenAtStart) {
  WriteBmp("dat/title.bmp", 4, 3, std::vector<std::uint8_t>(36, 90));
  WriteMergedFile(".", SyntheticWords());
  for (const bool answered : {false, true}) {
    SCOPED_TRACE(answered ? "saved on the answer screen" : "saved on the question screen");
    StartStage();
    if (answered) AnswerChoice(WrongRow());
    const std::string word = AskedWord();
    ASSERT_EQ(SaveFile::SaveData(&CurrentGame_, kGameDataSizeVer3), txt::kSuccess);
    Platform_.ClearRecordings();
    Program next;
    next.Start();
    Platform_.QueueClick(2, 2);
    next.Step();
    ASSERT_TRUE(next.GameLoaded());
    EXPECT_TRUE(Platform_.Messages().empty());
    EXPECT_EQ(Spoken(), answered ? std::vector<std::string>{} : std::vector<std::string>{word});
  }
}

TEST_F(WordSpeech, SOrAClickOnTheWordSpeaksItAgainAndChangesNothingElse) {
  StartStage();
  const std::string word = AskedWord();
  Program_->OnMouseMove(100, 20);
  const auto game_before = std::make_unique<GameData>(CurrentGame_);
  const std::vector<std::uint8_t> screen_before = ScreenBytes();
  Platform_.ClearRecordings();

  Key('s');
  Click(100, 20);
  Key('s', true);
  Key('s', false, true);
  EXPECT_EQ(Spoken(), (std::vector<std::string>{word, word})) << "Ctrl+S and Alt+S say nothing";
  Program_->OnMouseMove(599, 0);
  Click(599, 0);
  Program_->OnMouseMove(100, 20);
  EXPECT_EQ(Spoken().size(), 3u) << "the whole band of the word";
  EXPECT_EQ(std::memcmp(game_before.get(), &CurrentGame_, sizeof(GameData)), 0);
  EXPECT_TRUE(ScreenBytes() == screen_before);
  EXPECT_TRUE(Platform_.Sounds().empty());
  EXPECT_TRUE(Platform_.Messages().empty());

  // The answer screen still shows the word: S says it; a click there goes on as before.
  AnswerChoice(WrongRow());
  Key('s');
  EXPECT_EQ(Spoken().size(), 4u);
  EXPECT_EQ(Spoken().back(), word);
  Click(100, 20);
  ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kQuestion);
  EXPECT_EQ(Spoken().size(), 5u) << "the next question, spoken as it appears";

  SetScreen(CurrentGame_, Screen::kTitle);
  Platform_.ClearRecordings();
  Key('s');
  EXPECT_TRUE(Spoken().empty()) << "no word on the title";
}

TEST_F(WordSpeech, MSilencesTheNextQuestionsAndIsRememberedInTheSettings) {
  WriteFile("settings.ini", "scale=3\nfullscreen=1\n");
  StartStage();
  Platform_.ClearRecordings();

  Key('m');
  EXPECT_FALSE(Session_.SpeechOn);
  EXPECT_EQ(Spoken(), std::vector<std::string>{""}) << "the word being spoken ends";
  AnswerAndGoOn();
  Key('s');
  Click(100, 20);
  EXPECT_EQ(Spoken().size(), 1u) << "silent while off";
  const Settings saved = LoadSettings();
  EXPECT_FALSE(saved.Speech);
  EXPECT_EQ(saved.Scale, 3) << "the other settings are kept";
  EXPECT_TRUE(saved.Fullscreen);

  // The next start is silent too, until M again.
  Program next;
  EXPECT_FALSE(next.Session().SpeechOn);
  next.OnKeyDown({'m', false, false});
  EXPECT_TRUE(next.Session().SpeechOn);
  EXPECT_TRUE(LoadSettings().Speech);
}

// M tells what it did in a notice over the top right corner, which goes by itself.
TEST_F(WordSpeech, MShowsItsNoticeForAMoment) {
  StartStage();
  const int x = kNoticeRect.Left + 5;
  const int y = kNoticeRect.Top + kNoticeRect.Height() / 2;
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    Platform_.ClearRecordings();
    Platform_.SetTime(10000);
    Key('m');
    EXPECT_EQ(Session_.SpeechOn, on);
    ASSERT_TRUE(Session_.NoticeShown);
    // The window shows the notice where the screen had its own pixels.
    EXPECT_TRUE(SamePixel(Platform_.WindowPixel(x, y),
                          Session_.NoticeBitmap.Pixels[y - kNoticeRect.Top][5]));
    EXPECT_FALSE(SamePixel(Platform_.WindowPixel(x, y), Session_.MainBitmap.Pixels[y][x]));
    EXPECT_LE(Program_->MillisecondsUntilDue(), kNoticeTime + 1);
    Platform_.AdvanceTime(kNoticeTime);
    Program_->Step();
    EXPECT_TRUE(Session_.NoticeShown) << "the notice stays its whole time";
    Platform_.AdvanceTime(1);
    Program_->Step();
    EXPECT_FALSE(Session_.NoticeShown);
    EXPECT_TRUE(SamePixel(Platform_.WindowPixel(x, y), Session_.MainBitmap.Pixels[y][x]))
        << "the screen is whole again";
  }
}

TEST_F(WordSpeech, ASettingsFileThatSaysNothingClearLeavesSpeechOn) {
  struct Case {
    std::string File;
    bool On;
  };
  const Case cases[] = {
      {"speech=0\n", false},
      {"scale=2\r\nspeech=0\r\n", false},
      {"speech=1\n", true},
      {"speech=2\n", true},
      {"speech=\nspeech=maybe\nspeech=0x\n", true},
      {std::string("\xff\xfe\0garbage\n", 12), true},
  };
  for (const Case& c : cases) {
    WriteFile("settings.ini", c.File);
    const Program run;
    EXPECT_EQ(run.Session().SpeechOn, c.On) << c.File;
  }
  std::filesystem::remove("settings.ini");
  const Program run;
  EXPECT_TRUE(run.Session().SpeechOn) << "no file";
}

TEST_F(WordSpeech, AnUnwritableSettingsFileKeepsMForThisRunWithoutABox) {
  std::filesystem::create_directory("settings.ini");
  EXPECT_TRUE(Session_.SpeechOn);
  Key('m');
  EXPECT_FALSE(Session_.SpeechOn);
  StartStage();
  EXPECT_EQ(Spoken(), std::vector<std::string>{""});
  EXPECT_TRUE(Platform_.Messages().empty());
}

}  // namespace
}  // namespace wf::test
