// The one mapping between the game's code page 932 text and paths and the host's UTF-8.
#include <iconv.h>

#include "tests/common/test_support.h"

namespace wf::test {
namespace {

TEST(Encoding, RoundTripsJapaneseText) {
  const std::string cp932 = Sj("セーブします。");
  EXPECT_EQ(cp932.size(), 14u);
  EXPECT_EQ(ToUtf8(cp932), "セーブします。");
}

TEST(Encoding, InvalidBytesBecomeQuestionMarks) {
  EXPECT_EQ(ToUtf8("b\x81"), "b?");    // a lead byte without its trail byte
  EXPECT_EQ(ToUtf8("\xA0x"), "?x");    // a byte that is no character
  EXPECT_EQ(ToUtf8("\x81 z"), "? z");  // a lead byte whose trail byte cannot follow it
  std::string ignored;
  EXPECT_FALSE(ToCp932("\xF0\x9F\x98\x80", ignored));  // an emoji has no code page 932 form
}

// Every one- and two-byte sequence converts as the C library's own code page 932 converter does.
TEST(Encoding, MatchesTheSystemConverterForEveryCharacter) {
  iconv_t system = iconv_open("UTF-8", "CP932");
  ASSERT_NE(system, reinterpret_cast<iconv_t>(-1));
  int differences = 0;
  for (unsigned code = 0; code < 0x10000 && differences < 5; ++code) {
    std::string bytes;
    if (code >= 0x100) bytes += static_cast<char>(code >> 8);
    bytes += static_cast<char>(code & 0xFF);
    char* in = bytes.data();
    std::size_t in_left = bytes.size();
    char out[8];
    char* out_at = out;
    std::size_t out_left = sizeof out;
    iconv(system, nullptr, nullptr, nullptr, nullptr);
    if (iconv(system, &in, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1)) continue;
    const std::string expected(out, sizeof out - out_left);
    if (ToUtf8(bytes) != expected) {
      ADD_FAILURE() << "code " << std::hex << code << ": " << ToUtf8(bytes) << " vs " << expected;
      ++differences;
    }
  }
  iconv_close(system);
}

TEST(HostPaths, MapSeparatorsAfterDecodingTrailBytes) {
  struct Case {
    const char* GamePath;  // UTF-8 of the game's path
    const char* HostPath;
  };
  // "ソ" and "表" end in the byte of "\" in code page 932; only real separators may change.
  const Case cases[] = {
      {"dat\\title.bmp", "dat/title.bmp"},
      {"dat\\ガソ.wav", "dat/ガソ.wav"},
      {"dat\\北海道大学英語語彙表\\hu0001.txt", "dat/北海道大学英語語彙表/hu0001.txt"},
      {"save.dat", "save.dat"}};
  for (const Case& c : cases) EXPECT_EQ(HostPath(Sj(c.GamePath)), c.HostPath);
}

}  // namespace
}  // namespace wf::test
