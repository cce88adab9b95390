// The one mapping between the game's code page 932 text and paths and the host's UTF-8.
#include "tests/common/test_support.h"

namespace wf::test {
namespace {

TEST(Encoding, RoundTripsJapaneseText) {
  const std::string cp932 = Sj("セーブします。");
  EXPECT_EQ(cp932.size(), 14u);
  EXPECT_EQ(ToUtf8(cp932), "セーブします。");
}

TEST(Encoding, InvalidBytesBecomeQuestionMarks) {
  EXPECT_EQ(ToUtf8("b\x81"), "b?");  // a lead byte without its trail byte
  EXPECT_EQ(ToUtf8("\xA0x"), "?x");  // a byte that is no character
  std::string ignored;
  EXPECT_FALSE(ToCp932("\xF0\x9F\x98\x80", ignored));  // an emoji has no code page 932 form
}

TEST(HostPaths, MapSeparatorsAfterDecodingTrailBytes) {
  struct Case {
    const char* game_path;  // UTF-8 of the game's path
    const char* host_path;
  };
  // "ソ" and "表" end in the byte of "\" in code page 932; only real separators may change.
  const Case cases[] = {
      {"dat\\title.bmp", "dat/title.bmp"},
      {"dat\\ガソ.wav", "dat/ガソ.wav"},
      {"dat\\北海道大学英語語彙表\\hu0001.txt", "dat/北海道大学英語語彙表/hu0001.txt"},
      {"save.dat", "save.dat"}};
  for (const Case& c : cases) EXPECT_EQ(HostPath(Sj(c.game_path)), c.host_path);
}

}  // namespace
}  // namespace wf::test
