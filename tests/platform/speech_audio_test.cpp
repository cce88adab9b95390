// Spoken words on the real audio layer: the Flite voice, and the speech channel mixed with the
// sound cues as the disk driver records it.
#include <thread>

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/word_synthesizer.h"
#include "tests/platform/disk_audio.h"

namespace wf::test {
namespace {

using namespace std::chrono_literals;

TEST(WordSynthesizer, SpeakableTextKeepsPrintableAsciiOnly) {
  struct Case {
    std::string Word;
    std::string Text;
  };
  const Case cases[] = {
      {"abandon", "abandon"},
      {"  give up ", "give up"},
      {Sj("ａｂ") + "cd" + Sj("語"), "cd"},
      {"a\tb\r\n", "a b"},
      {Sj("語"), ""},
      {"", ""},
      {std::string(200, 'x'), std::string(kMaxSpokenLength, 'x')},
  };
  for (const Case& c : cases) EXPECT_EQ(SpeakableText(c.Word), c.Text) << c.Word;
}

TEST(WordSynthesizer, AWordIsSpokenWithoutTheSilenceAroundIt) {
  const SpokenWave wave = SynthesizeWord("thread");
  ASSERT_EQ(wave.SampleRate, 16000);
  ASSERT_GT(wave.Samples.size(), 16000u / 5) << "a fifth of a second at least";
  EXPECT_LT(wave.Samples.size(), 16000u * 2);
  const auto audible = [](std::int16_t s) { return std::abs(s) >= 100; };
  const auto first = std::find_if(wave.Samples.begin(), wave.Samples.end(), audible);
  const auto last = std::find_if(wave.Samples.rbegin(), wave.Samples.rend(), audible);
  EXPECT_LE(first - wave.Samples.begin(), 16000 / 100) << "sound within 10 ms of the start";
  EXPECT_LE(last - wave.Samples.rbegin(), 16000 / 100) << "sound until 10 ms before the end";
  EXPECT_TRUE(SynthesizeWord("").Samples.empty());
}

// Flite's voice never says a word twice with the very same samples, so these cases compare a
// word with its second playing from the cache of the same SdlAudio. They wait on what the
// device has played, not on the clock, so a busy machine only makes them slower.
class SpeechChannel : public RealAudio {
 protected:
  // The played words, split where at least a tenth of a second is silent.
  std::vector<std::vector<std::int16_t>> PlayedWords() const {
    return SoundingParts(PlayedSamples(), 4410);
  }
  // The word's length at the device's 44100 Hz, from a synthesis of its own.
  static double DeviceFrames(const char* word) {
    return static_cast<double>(SynthesizeWord(word).Samples.size()) * 44100 / 16000;
  }
  // Until the word is over and a fifth of a second of silence followed it.
  static void WaitForQuiet(SdlAudio& audio) {
    WaitFor([&] { return audio.SpeechSettled(); });
    WaitForFrames(audio, 8820);
  }
  static void WaitForSpokenFrames(SdlAudio& audio, std::size_t frames) {
    WaitFor([&] { return audio.SpeechFramesPlayed() >= frames; });
  }
};

TEST_F(SpeechChannel, AWordIsPlayedWholeAndAgainTheSameFromTheCache) {
  {
    SdlAudio audio;
    audio.Speak("thread");
    WaitForQuiet(audio);
    audio.Speak("thread");
    WaitForQuiet(audio);
  }
  const auto words = PlayedWords();
  ASSERT_EQ(words.size(), 2u);
  EXPECT_NEAR(static_cast<double>(words[0].size()), DeviceFrames("thread"),
              DeviceFrames("thread") * 0.2);
  EXPECT_TRUE(words[1] == words[0]);
}

TEST_F(SpeechChannel, ACueDuringTheWordIsMixedInAndDoesNotCutItOff) {
  WriteWave("cue.wav", 100, 2205);
  {
    SdlAudio audio;
    audio.Speak("thread");
    WaitForQuiet(audio);
    audio.Speak("thread");
    WaitForSpokenFrames(audio, 4410);
    audio.Play("cue.wav", false);
    WaitForQuiet(audio);
  }
  const auto words = PlayedWords();
  ASSERT_EQ(words.size(), 2u);
  const std::vector<std::int16_t>& alone = words[0];
  const std::vector<std::int16_t>& mixed = words[1];
  ASSERT_EQ(mixed.size(), alone.size()) << "the word went on to its end";
  std::size_t with_cue = 0;
  for (std::size_t i = 0; i < alone.size(); ++i) {
    const int difference = mixed[i] - alone[i];
    ASSERT_TRUE(difference == 0 || difference == 100) << "sample " << i;
    if (difference == 100) ++with_cue;
  }
  EXPECT_EQ(with_cue, 2205u) << "the whole cue, over the word";
}

TEST_F(SpeechChannel, ANewWordEndsTheWordBeingSpoken) {
  {
    SdlAudio audio;
    audio.Speak("cat");  // kept, so that it follows the cut word at once
    WaitForQuiet(audio);
    audio.Speak("international");
    WaitForSpokenFrames(audio, 4410);
    audio.Speak("cat");
    WaitForQuiet(audio);
  }
  const auto words = PlayedWords();
  ASSERT_EQ(words.size(), 2u);
  const std::vector<std::int16_t>& cat = words[0];
  const std::vector<std::int16_t>& cut = words[1];
  ASSERT_GT(cut.size(), cat.size());
  EXPECT_LT(static_cast<double>(cut.size() - cat.size()), DeviceFrames("international") * 0.8)
      << "the first word was cut short";
  EXPECT_TRUE(std::equal(cat.rbegin(), cat.rend(), cut.rbegin()))
      << "the new word followed it whole";
}

TEST_F(SpeechChannel, StopSpeechEndsTheWordAndLeavesTheCuePlaying) {
  const double word_frames = DeviceFrames("international") * 0.8;
  WriteWave("cue.wav", 300, 44100);
  {
    SdlAudio audio;
    audio.Speak("international");  // kept, so that it starts with the cue
    WaitForQuiet(audio);
    audio.Play("cue.wav", false);
    audio.Speak("international");
    WaitForSpokenFrames(audio, 4410);
    audio.StopSpeech();
    WaitForFrames(audio, 44100 + 8820);
  }
  const auto parts = PlayedWords();
  ASSERT_EQ(parts.size(), 2u);
  const std::vector<std::int16_t>& played = parts[1];
  ASSERT_EQ(played.size(), 44100u) << "the cue played whole";
  const auto last_spoken =
      std::find_if(played.rbegin(), played.rend(), [](auto s) { return s != 300; });
  const auto spoken_end = static_cast<double>(played.rend() - last_spoken);
  EXPECT_GT(spoken_end, 0) << "the word was heard";
  EXPECT_LT(spoken_end, word_frames) << "and ended before its end";
}

TEST_F(RealAudio, WithoutADeviceNothingIsSpokenOrPrinted) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  {
    SdlAudio audio;
    audio.Speak("international");
    std::this_thread::sleep_for(100ms);
    audio.StopSpeech();
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(std::filesystem::exists(PlayedPath()));
}

}  // namespace
}  // namespace wf::test
