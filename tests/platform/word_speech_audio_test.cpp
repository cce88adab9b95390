// The question's word on the sound device: the whole path from the game's request through the
// real audio layer, mixed with the sound cues.

#include "game/battle_rules.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/word_synthesizer.h"
#include "tests/game/battle_fixture.h"
#include "tests/platform/disk_audio.h"

namespace wf::test {
namespace {

// The headless game with its sound cues and words played on the disk audio driver.
class AudibleHeadless : public HeadlessPlatform {
 public:
  void PlayWave(std::string_view path, bool loop) override {
    HeadlessPlatform::PlayWave(path, loop);
    Audio_.Play(HostPath(path), loop);
  }
  void SpeakWord(std::string_view word) override {
    HeadlessPlatform::SpeakWord(word);
    Audio_.Speak(word);
  }
  void StopSpeech() override {
    HeadlessPlatform::StopSpeech();
    Audio_.StopSpeech();
  }

  SdlAudio& Audio() { return Audio_; }

 private:
  SdlAudio Audio_;
};

class WordSpeechAudio : public BattleTest {
 protected:
  void Key(int code) { Program_->OnKeyDown({code, false, false}); }
  void AnswerAndGoOn() {
    Program_->ShowOutcome(AnswerChoice(Game_, CurrentGame_.CorrectChoice));
    Program_->ShowOutcome(ContinueAfterAnswer(Game_));
    ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kQuestion);
  }
};

TEST_F(WordSpeechAudio, OnTheSoundDeviceQuestionsAreHeardExceptWhileMIsOff) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  const std::filesystem::path played = WorkDir_.Path() / "played.raw";
  setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
  WriteWave(HostPath(txt::kWaveHit), 100, 2205);
  std::string third_word;
  {
    AudibleHeadless audible;
    SetHost(&audible);
    Program_->ShowOutcome(StartStage(Game_));
    WaitForFrames(audible.Audio(), 39690);
    Key('m');
    AnswerAndGoOn();
    WaitForFrames(audible.Audio(), 30870);
    Key('m');
    AnswerAndGoOn();
    third_word = AskedWord(Game_);
    // Answered at once: the hit cue plays over the word, which goes on.
    WaitForFrames(audible.Audio(), 4410);
    Program_->ShowOutcome(AnswerChoice(Game_, CurrentGame_.CorrectChoice));
    WaitForFrames(audible.Audio(), 52920);
    SetHost(&Platform_);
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
      static_cast<double>(SynthesizeWord(SpeakableText(third_word)).Samples.size()) * 44100 / 16000;
  EXPECT_GT(static_cast<double>(words[1].size()), third_frames * 0.8)
      << "the cues did not cut the word off";
}

}  // namespace
}  // namespace wf::test
