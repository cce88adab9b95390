// The question's word spoken: when the game asks for it (a question appearing, S, a click on
// the word), M and its place in the settings file, and the whole path to the sound device.
#include <cstring>
#include <thread>

#include "draw/battle_screen.h"
#include "game/battle_rules.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/word_synthesizer.h"
#include "shell/main_form.h"
#include "shell/settings.h"
#include "shell/word_speech.h"
#include "support/save_file.h"
#include "tests/game/battle_fixture.h"
#include "tests/platform/disk_audio.h"

namespace wf::test {
namespace {

using namespace std::chrono_literals;

// A battle behind the main form, which receives the keys and clicks.
class WordSpeech : public BattleTest {
 protected:
  ~WordSpeech() override { form_.reset(); }

  void CreateForm() {
    WriteBmp("dat/title.bmp", 4, 3, std::vector<std::uint8_t>(36, 90));
    form_ = std::make_unique<MainForm>();
    SetRandomSeed(20261212);
  }
  // The spoken words in order; an empty one is a stop.
  std::vector<std::string> Spoken() const {
    std::vector<std::string> words;
    for (const auto& record : platform_.Speech()) words.push_back(record.word);
    return words;
  }
  void Key(int code, bool ctrl = false, bool alt = false) { form_->OnKeyDown({code, ctrl, alt}); }
  void Click(int x, int y) { form_->OnMouseDown(MouseButton::kLeft, x, y); }
  static void AnswerAndGoOn() {
    AnswerChoice(CurrentGame.CorrectChoice);
    ContinueAfterAnswer();
    ASSERT_EQ(CurrentGame.ScreenState, Screen::kQuestion);
  }
  static std::vector<std::uint8_t> ScreenBytes() {
    const ConstPixelSurface surface = std::as_const(*MainBitmap).Surface();
    return {surface.pixels, surface.pixels + surface.stride * surface.height};
  }

  std::unique_ptr<MainForm> form_;
};

TEST_F(WordSpeech, AQuestionIsSpokenWhenItAppearsAndNeverOnRedraws) {
  CreateForm();
  platform_.ClearRecordings();
  StartStage();
  const std::string first = AskedWord();
  EXPECT_EQ(Spoken(), std::vector<std::string>{first});
  form_->OnMouseMove(300, 100);
  form_->OnMouseMove(10, 370);
  form_->OnPaint();
  FrameTick();
  DrawQuestionScreen();
  Click(300, 54);  // between the word and the first row
  EXPECT_EQ(Spoken().size(), 1u) << "moves, paints, frames and redraws say nothing";

  AnswerChoice(WrongRow());
  EXPECT_EQ(Spoken().size(), 1u) << "the answer screen says nothing";
  ContinueAfterAnswer();
  ASSERT_EQ(CurrentGame.ScreenState, Screen::kQuestion);
  EXPECT_EQ(Spoken(), (std::vector<std::string>{first, AskedWord()}));
}

TEST_F(WordSpeech, AQuestionRestoredFromTheSaveIsSpokenAtStart) {
  for (const bool answered : {false, true}) {
    SCOPED_TRACE(answered ? "saved on the answer screen" : "saved on the question screen");
    StartStage();
    if (answered) AnswerChoice(WrongRow());
    const std::string word = AskedWord();
    ASSERT_EQ(SaveFile::SaveData(&CurrentGame, kGameDataSizeVer3), txt::kSuccess);
    WriteMergedFile(".", SyntheticWords());
    CurrentGame = GameData{};
    platform_.ClearRecordings();
    InitGameData();
    ASSERT_FALSE(LoadAborted);
    EXPECT_EQ(Spoken(), answered ? std::vector<std::string>{} : std::vector<std::string>{word});
  }
}

TEST_F(WordSpeech, SOrAClickOnTheWordSpeaksItAgainAndChangesNothingElse) {
  CreateForm();
  StartStage();
  const std::string word = AskedWord();
  form_->OnMouseMove(100, 20);
  const auto game_before = std::make_unique<GameData>(CurrentGame);
  const std::vector<std::uint8_t> screen_before = ScreenBytes();
  platform_.ClearRecordings();

  Key('s');
  Click(100, 20);
  Key('s', true);
  Key('s', false, true);
  EXPECT_EQ(Spoken(), (std::vector<std::string>{word, word})) << "Ctrl+S and Alt+S say nothing";
  form_->OnMouseMove(599, 0);
  Click(599, 0);
  form_->OnMouseMove(100, 20);
  EXPECT_EQ(Spoken().size(), 3u) << "the whole band of the word";
  EXPECT_EQ(std::memcmp(game_before.get(), &CurrentGame, sizeof(GameData)), 0);
  EXPECT_TRUE(ScreenBytes() == screen_before);
  EXPECT_TRUE(platform_.Sounds().empty());
  EXPECT_TRUE(platform_.Messages().empty());

  // The answer screen still shows the word: S says it; a click there goes on as before.
  AnswerChoice(WrongRow());
  Key('s');
  EXPECT_EQ(Spoken().size(), 4u);
  EXPECT_EQ(Spoken().back(), word);
  Click(100, 20);
  ASSERT_EQ(CurrentGame.ScreenState, Screen::kQuestion);
  EXPECT_EQ(Spoken().size(), 5u) << "the next question, spoken as it appears";

  SetScreenState(Screen::kTitle);
  platform_.ClearRecordings();
  Key('s');
  EXPECT_TRUE(Spoken().empty()) << "no word on the title";
}

TEST_F(WordSpeech, MSilencesTheNextQuestionsAndIsRememberedInTheSettings) {
  WriteFile("settings.ini", "scale=3\nfullscreen=1\n");
  CreateForm();
  StartStage();
  platform_.ClearRecordings();

  Key('m');
  EXPECT_FALSE(SpeechSwitchOn());
  EXPECT_EQ(Spoken(), std::vector<std::string>{""}) << "the word being spoken ends";
  AnswerAndGoOn();
  Key('s');
  Click(100, 20);
  EXPECT_EQ(Spoken().size(), 1u) << "silent while off";
  const Settings saved = LoadSettings();
  EXPECT_FALSE(saved.speech);
  EXPECT_EQ(saved.scale, 3) << "the other settings are kept";
  EXPECT_TRUE(saved.fullscreen);

  // The next start is silent too, until M again.
  form_.reset();
  SetSpeechSwitch(true);
  CreateForm();
  EXPECT_FALSE(SpeechSwitchOn());
  platform_.ClearRecordings();
  Key('m');
  EXPECT_TRUE(SpeechSwitchOn());
  EXPECT_TRUE(LoadSettings().speech);
  StartStage();
  EXPECT_EQ(Spoken(), std::vector<std::string>{AskedWord()});
}

TEST_F(WordSpeech, ASettingsFileThatSaysNothingClearLeavesSpeechOn) {
  struct Case {
    std::string file;
    bool on;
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
    WriteFile("settings.ini", c.file);
    LoadSpeechSwitch();
    EXPECT_EQ(SpeechSwitchOn(), c.on) << c.file;
  }
  std::filesystem::remove("settings.ini");
  SetSpeechSwitch(false);
  LoadSpeechSwitch();
  EXPECT_TRUE(SpeechSwitchOn()) << "no file";
}

TEST_F(WordSpeech, AnUnwritableSettingsFileKeepsMForThisRunWithoutABox) {
  std::filesystem::create_directory("settings.ini");
  CreateForm();
  EXPECT_TRUE(SpeechSwitchOn());
  Key('m');
  EXPECT_FALSE(SpeechSwitchOn());
  StartStage();
  EXPECT_EQ(Spoken(), std::vector<std::string>{""});
  EXPECT_TRUE(platform_.Messages().empty());
}

// The headless game with its sound cues and words played on the disk audio driver.
class AudibleHeadless : public HeadlessPlatform {
 public:
  void PlayWave(std::string_view path, bool loop) override {
    HeadlessPlatform::PlayWave(path, loop);
    audio_.Play(HostPath(path), loop);
  }
  void SpeakWord(std::string_view word) override {
    HeadlessPlatform::SpeakWord(word);
    audio_.Speak(word);
  }
  void StopSpeech() override {
    HeadlessPlatform::StopSpeech();
    audio_.StopSpeech();
  }

 private:
  SdlAudio audio_;
};

TEST_F(WordSpeech, OnTheSoundDeviceQuestionsAreHeardExceptWhileMIsOff) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  const std::filesystem::path played = work_dir_.Path() / "played.raw";
  setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
  WriteWave(HostPath(txt::kWaveHit), 100, 2205);
  std::string third_word;
  {
    AudibleHeadless audible;
    SetHost(&audible);
    StartStage();
    std::this_thread::sleep_for(900ms);
    SpeechKey({'m'});
    AnswerAndGoOn();
    std::this_thread::sleep_for(700ms);
    SpeechKey({'m'});
    AnswerAndGoOn();
    third_word = AskedWord();
    // Answered at once: the hit cue plays over the word, which goes on.
    std::this_thread::sleep_for(100ms);
    AnswerChoice(CurrentGame.CorrectChoice);
    std::this_thread::sleep_for(1200ms);
    SetHost(&platform_);
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  // The parts of the recording with more than the cue's constant samples in them.
  std::vector<std::vector<std::int16_t>> words;
  for (auto& part : SoundingParts(Played(played), 4410)) {
    if (CountOf(part, 100) < part.size()) words.push_back(std::move(part));
  }
  ASSERT_EQ(words.size(), 2u) << "the first and third questions, not the second";
  const double third_frames =
      static_cast<double>(SynthesizeWord(SpeakableText(third_word)).samples.size()) * 44100 / 16000;
  EXPECT_GT(static_cast<double>(words[1].size()), third_frames * 0.8)
      << "the cues did not cut the word off";
}

}  // namespace
}  // namespace wf::test
