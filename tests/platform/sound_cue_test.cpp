// Sound cues: what the real audio layer plays, waited for on the device (the disk driver plays
// at its own pace); a fifth of a second more lets what was played reach the driver's file.

#include "platform/sdl/sdl_audio.h"
#include "tests/common/test_support.h"
#include "tests/platform/disk_audio.h"

namespace wf::test {
namespace {

TEST_F(RealAudio, ACueIsPlayedWholeOnce) {
  WriteWave("cue.wav", 1000, 4410);
  {
    SdlAudio audio;
    audio.Play("cue.wav", false);
    WaitForFrames(audio, 4410 + 8820);
  }
  EXPECT_EQ(CountOf(PlayedSamples(), 1000), 4410u);
}

TEST_F(RealAudio, ANewCueReplacesThePlayingOneFromItsStart) {
  // Ten seconds, so that a busy machine's delay before the second cue never lets the first
  // play out.
  WriteWave("long.wav", 1000, 441000);
  WriteWave("short.wav", -2000, 4410);
  {
    SdlAudio audio;
    audio.Play("long.wav", false);
    WaitForFrames(audio, 6615);
    audio.Play("short.wav", false);
    WaitForFrames(audio, 4410 + 8820);
  }
  const std::vector<std::int16_t> played = PlayedSamples();
  EXPECT_EQ(CountOf(played, -2000), 4410u) << "the short cue whole, mixed with nothing";
  // The long cue ends where the short one starts.
  const auto last_long = std::find(played.rbegin(), played.rend(), 1000);
  const auto first_short = std::find(played.begin(), played.end(), -2000);
  EXPECT_LT(played.rend() - last_long, first_short - played.begin() + 1);
}

// A device that rests between sounds opens again for the next one, in the same format, and
// counts on from the frames it had played; a sound that plays or a word on its way keeps it open.
TEST_F(RealAudio, TheDeviceRestsWhenSilentAndOpensForTheNextSound) {
  WriteWave("first.wav", 1000, 4410);
  WriteWave("second.wav", -3000, 4410);
  WriteWave("long.wav", 500, 44100);
  SdlAudio audio(0);
  audio.Play("long.wav", false);
  WaitForFrames(audio, 2205);
  audio.RestIfSilent();
  EXPECT_FALSE(audio.Resting()) << "a cue is playing";
  audio.Stop();
  audio.Play("first.wav", false);
  WaitForFrames(audio, 4410 + 8820);
  audio.RestIfSilent();
  ASSERT_TRUE(audio.Resting());
  const std::uint64_t frames = audio.FramesPlayed();
  audio.RestIfSilent();
  EXPECT_EQ(audio.FramesPlayed(), frames) << "no frames while resting";
  audio.Play("second.wav", false);
  EXPECT_FALSE(audio.Resting());
  WaitForFrames(audio, 4410 + 8820);
  EXPECT_GT(audio.FramesPlayed(), frames + 4410);
  audio.RestIfSilent();
  EXPECT_TRUE(audio.Resting());
  // The disk driver starts its file again on each opening: the second cue, whole, in the
  // device format.
  EXPECT_EQ(CountOf(PlayedSamples(), -3000), 4410u);
}

TEST_F(RealAudio, AMissingOrBrokenFilePlaysNothing) {
  WriteFile("broken.wav", "RIFF not a wave");
  {
    SdlAudio audio;
    audio.Play("missing.wav", false);
    audio.Play("broken.wav", true);
    WaitForFrames(audio, 8820);
  }
  for (std::int16_t sample : PlayedSamples()) ASSERT_EQ(sample, 0);
}

TEST_F(RealAudio, StopEndsALoopingCue) {
  WriteWave("loop.wav", 700, 441);
  std::size_t soon_after_stop = 0;
  std::size_t later = 0;
  {
    SdlAudio audio;
    audio.Play("loop.wav", true);
    WaitForFrames(audio, 13230);
    audio.Stop();
    // Silence keeps the driver writing, so what was played before the stop reaches the file.
    WaitForFrames(audio, 11025);
    soon_after_stop = CountOf(PlayedSamples(), 700);
    WaitForFrames(audio, 13230);
    later = CountOf(PlayedSamples(), 700);
  }
  EXPECT_GT(soon_after_stop, 441u * 3) << "the cue repeated";
  EXPECT_EQ(later, soon_after_stop) << "nothing more after the stop";
}

}  // namespace
}  // namespace wf::test
