// The shipped pictures, sounds and story source: sizes and colours the screens rely on, valid
// sound files under the names the game plays, and a story that the story screen can run.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

#include "platform/platform.h"
#include "tests/common/test_support.h"
#include "tests/content/picture_format.h"
#include "tests/content/story_source_check.h"
#include "tests/content/wav_file.h"

namespace wf::test {
namespace {

const std::filesystem::path kRoot = WF_SOURCE_DIR;
const std::filesystem::path kDat = kRoot / "data" / "dat";

class MediaData : public HeadlessTest {};

int CountPixels(const Picture& picture, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  int count = 0;
  for (std::size_t i = 0; i + 2 < picture.Bgr.size(); i += 3) {
    if (picture.Bgr[i] == blue && picture.Bgr[i + 1] == green && picture.Bgr[i + 2] == red) {
      ++count;
    }
  }
  return count;
}

TEST_F(MediaData, TitleIsFullScreenWithBothBlinkColours) {
  EXPECT_EQ(PictureFormatProblem(ReadFile(kDat / "title.bmp"), false), "");
  const Picture title = Host().LoadBmp((kDat / "title.bmp").string());
  EXPECT_EQ(title.Width, 600);
  EXPECT_EQ(title.Height, 450);
  // Whole areas of each colour, not a few stray pixels, so that the swap is visible.
  EXPECT_GE(CountPixels(title, 255, 0, 0), 1000);
  EXPECT_GE(CountPixels(title, 255, 255, 0), 200);
}

TEST_F(MediaData, EveryStageHasAThumbnail) {
  for (int stage = 1; stage <= 25; ++stage) {
    char name[32];
    std::snprintf(name, sizeof name, "thumbnail%02d.bmp", stage);
    SCOPED_TRACE(name);
    EXPECT_EQ(PictureFormatProblem(ReadFile(kDat / name), false), "");
    const Picture thumbnail = Host().LoadBmp((kDat / name).string());
    EXPECT_EQ(thumbnail.Width, 300);
    EXPECT_EQ(thumbnail.Height, 250);
  }
}

TEST_F(MediaData, PictureFormatCheckRejectsOtherEncodings) {
  // BMP headers: "BM", sizes, then bits per pixel at byte 28 and compression at byte 30.
  auto bmp = [](int bits, int compression) {
    std::string header(54, '\0');
    header[0] = 'B';
    header[1] = 'M';
    header[28] = static_cast<char>(bits);
    header[30] = static_cast<char>(compression);
    return header;
  };
  // JPEG start, then a frame header with the given marker and component count.
  auto jpeg = [](unsigned char marker, char components) {
    return std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF", 9) + static_cast<char>(marker) +
           std::string("\x00\x11\x08\x01\x2C\x02\x58", 7) + components;
  };
  EXPECT_EQ(PictureFormatProblem(bmp(24, 0), false), "");
  EXPECT_EQ(PictureFormatProblem(jpeg(0xC0, 3), true), "");
  EXPECT_EQ(PictureFormatProblem(bmp(8, 0), false), "8 bits per pixel");
  EXPECT_EQ(PictureFormatProblem(bmp(32, 0), false), "32 bits per pixel");
  EXPECT_EQ(PictureFormatProblem(bmp(24, 1), false), "compressed");
  EXPECT_EQ(PictureFormatProblem(jpeg(0xC2, 3), true), "not baseline");
  EXPECT_EQ(PictureFormatProblem(jpeg(0xC0, 1), true), "not three colour components");
  EXPECT_EQ(PictureFormatProblem(bmp(24, 0), true), "not a JPEG file");
}

// A WAVE file of 16-bit mono samples, with the format tag and data size chosen by the case.
std::string MakeWav(int format_tag, std::uint32_t data_bytes, bool with_data = true) {
  auto le = [](std::uint32_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    return bytes;
  };
  std::string body = "WAVE";
  body += "fmt " + le(16, 4) + le(format_tag, 2) + le(1, 2) + le(22050, 4) + le(44100, 4) +
          le(2, 2) + le(16, 2);
  if (with_data) body += "data" + le(data_bytes, 4) + std::string(data_bytes, '\0');
  return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

TEST_F(MediaData, WavReaderRejectsBrokenFiles) {
  const WavFormat good = ReadWavFormat(MakeWav(1, 44100));
  EXPECT_EQ(good.Problem, "");
  EXPECT_DOUBLE_EQ(good.Seconds(), 1.0);

  std::string truncated = MakeWav(1, 100);
  truncated.resize(truncated.size() - 10);
  struct Case {
    std::string Bytes;
    const char* Problem;
  };
  const Case cases[] = {
      {MakeWav(3, 100), "not PCM"},
      {MakeWav(1, 0), "no samples"},
      {MakeWav(1, 0, false), "no data chunk"},
      {truncated, "RIFF size does not match the file size"},
      {"RIFX" + MakeWav(1, 100).substr(4), "not a RIFF/WAVE file"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadWavFormat(c.Bytes).Problem, c.Problem);
  }
}

TEST_F(MediaData, EverySoundCueIsAShortPcmWave) {
  const std::array<const char*, 8> cues = {
      "popon.wav", "ガソ.wav", "cap_tiron02-2.wav", "ドゥン.wav",
      "suka.wav",  "残念.wav", "cap_other03-2.wav", "cap_tiron03-2.wav"};
  for (const char* cue : cues) {
    SCOPED_TRACE(cue);
    // The file on disk carries the UTF-8 form of the name the game plays.
    std::string game_name;
    ASSERT_TRUE(ToCp932(std::string("dat\\") + cue, game_name));
    ASSERT_EQ(kRoot / "data" / HostPath(game_name), kDat / cue);
    ASSERT_TRUE(std::filesystem::exists(kDat / cue));
    const WavFormat wav = ReadWavFormat(ReadFile(kDat / cue));
    EXPECT_EQ(wav.Problem, "");
    EXPECT_EQ(wav.BitsPerSample, 16);
    EXPECT_TRUE(wav.Channels == 1 || wav.Channels == 2);
    EXPECT_TRUE(wav.SampleRate == 22050 || wav.SampleRate == 44100);
    EXPECT_GE(wav.Seconds(), 0.1);
    EXPECT_LE(wav.Seconds(), 2.5);
  }
}

TEST_F(MediaData, StorySourceRunsOnTheStoryScreen) {
  const std::string source = ReadFile(kRoot / "content" / "story" / "story.txt");
  const std::vector<std::string> problems = CheckStorySource(source, kDat);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// The check itself must notice each kind of fault in a minimal story.
TEST_F(MediaData, StoryCheckFindsEachKindOfFault) {
  std::string chapters;
  for (int n = 2; n <= 24; ++n) chapters += "@Stage" + std::to_string(n) + "\nA.\n\n#stop\n";
  chapters += "@StageFinal\nA.\n\n#stop\n@StageAnother\nA.\n\n#stop\n";
  const std::string good_first =
      "@Stage1\n#Image st01_village.jpg\n#Wave st_seal.wav\nA.\n\n#stop\n";
  ASSERT_TRUE(CheckStorySource(good_first + chapters, kDat).empty())
      << ::testing::PrintToString(CheckStorySource(good_first + chapters, kDat));

  struct Case {
    const char* FirstChapter;
    const char* Problem;
  };
  const Case cases[] = {
      {"@Stage1\nA.\n#stop\n", "#stop does not follow an empty line"},
      {"@Stage1\nA.\n\n", "the chapter before does not end in #stop"},
      {"@Stage1\n1\n2\n3\n4\n5\n6\n7\n\n#stop\n", "page holds more than 6 lines"},
      {"@Stage1\n#Line 2\n1\n2\n3\n\n#stop\n", "page holds more than 2 lines"},
      {"@Stage1\n1\n#Line 2\n2\n\n#stop\n", "#Line inside a page"},
      {"@Stage1\n"
       "あいうえおかきくけこあいうえおかきくけこあいうえおかきくけこあいうえお\n\n#stop\n",
       "line of 70 bytes"},
      // Fewer lines per page mean a larger font and fewer characters per line.
      {"@Stage1\n#Line 4\nあいうえおかきくけこあいうえおかきくけこあ\n\n#stop\n",
       "line of 42 bytes"},
      {"@Stage1\n#Image missing_picture.jpg\nA.\n\n#stop\n", "missing_picture.jpg is missing"},
      {"@Stage1\n#Image thumbnail01.bmp\nA.\n\n#stop\n", "thumbnail01.bmp is 300 x 250"},
      {"@Stage1\n#Wave title.bmp\nA.\n\n#stop\n", "title.bmp not a RIFF/WAVE file"},
      {"@Stage1\n#Title two\xE3\x80\x80words\nA.\n\n#stop\n", "#Title has 2 parameters"},
      {"@Stage1\n#Imgae st01_village.jpg\nA.\n\n#stop\n", "unknown command #Imgae"},
      {"@Stage1\nEuro \xE2\x82\xAC\n\n#stop\n", "not encodable in code page 932"},
      {"@Stage1\nA.\n\n#stop\n@Stage1\nB.\n\n#stop\n", "@Stage1 occurs 2 times"},
      {"@Stage01\nA.\n\n#stop\n", "unexpected label @Stage01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Problem);
    const std::vector<std::string> problems = CheckStorySource(c.FirstChapter + chapters, kDat);
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
      return p.find(c.Problem) != std::string::npos;
    });
    EXPECT_TRUE(found) << ::testing::PrintToString(problems);
  }
}

}  // namespace
}  // namespace wf::test
