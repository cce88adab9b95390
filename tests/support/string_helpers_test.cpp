// Splitting at delimiters on character boundaries, and byte-wise Left and Right.
#include "support/string_helpers.h"

#include <random>

#include "tests/common/test_support.h"

namespace wf::test {
namespace {

struct SplitCase {
  const char* Name;
  std::string Text;
  std::string Delimiter;
  std::vector<std::string> Parts;
};

// N delimiters always produce N + 1 parts, including empty parts at either end and between
// adjacent delimiters.
TEST(StringHelpersTest, SplitGivesOneMorePartThanDelimiters) {
  const std::vector<SplitCase> cases = {
      {"four fields, third empty", "a,b,,d", ",", {"a", "b", "", "d"}},
      {"empty text", "", ",", {""}},
      {"no delimiter", "abc", ",", {"abc"}},
      {"leading and trailing", ",a,", ",", {"", "a", ""}},
      {"adjacent delimiters", "a\t\tb", "\t", {"a", "", "b"}},
      {"only a delimiter", "\t", "\t", {"", ""}},
      {"multi-byte delimiter", "a<>b<>", "<>", {"a", "b", ""}},
      // "ソ" is 0x83 0x5C: its second byte is "\" and must not be taken as a delimiter.
      {"second byte equals the delimiter", Sj("ソ表") + "\\x", "\\", {Sj("ソ表"), "x"}},
      {"double-byte delimiter", Sj("甲／乙／丙"), Sj("／"), {Sj("甲"), Sj("乙"), Sj("丙")}},
      {"delimiter after double-byte text",
       Sj("意味") + "\t" + Sj("能"),
       "\t",
       {Sj("意味"), Sj("能")}},
      {"lead byte at the end", "a,\x83", ",", {"a", "\x83"}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Split replaces the vector's contents, so this stale entry must not survive.
    std::vector<std::string> parts = {"stale"};
    StringHelpers::Split(c.Text, c.Delimiter, parts);
    EXPECT_EQ(parts, c.Parts);
  }
}

// Single-byte delimiters are found without visiting every byte; the parts must be those of the
// character-by-character walk, also where lead bytes run into a delimiter and swallow it.
TEST(StringHelpersTest, OneByteDelimitersSplitLikeTheCharacterWalk) {
  // Reference splitter: a lead byte takes the next byte with it even when that byte is the
  // delimiter; a lead byte at the very end is kept alone, because substr clamps to the text.
  auto walk = [](std::string_view text, char delimiter) {
    std::vector<std::string> parts(1);
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (text[at] == delimiter) {
        parts.emplace_back();
      } else {
        parts.back() +=
            text.substr(at, IsCp932LeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1);
        if (IsCp932LeadByte(static_cast<unsigned char>(text[at]))) ++at;
      }
    }
    return parts;
  };
  // Mixes the three delimiters with an ASCII letter and high bytes, so lead bytes frequently fall
  // right before a delimiter.
  const std::string alphabet = "\t,\\a\x81\x82\x9F\xA0\xE0\xFC\x40";
  // Fixed seed keeps the 5000 random texts, each 0 to 11 bytes long, the same on every run.
  std::mt19937 random(11);
  for (int round = 0; round < 5000; ++round) {
    std::string text(random() % 12, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    for (const char delimiter : {'\t', ',', '\\'}) {
      SCOPED_TRACE(::testing::PrintToString(text) + " at " + delimiter);
      std::vector<std::string> parts;
      StringHelpers::Split(text, std::string(1, delimiter), parts);
      ASSERT_EQ(parts, walk(text, delimiter));
    }
  }
  std::vector<std::string> parts;
  // Tracing the walk: the first 0x82 swallows the tab, the next 0x82 swallows the following 0x82,
  // and only the second tab splits.
  StringHelpers::Split("\x82\t\x82\x82\tb", "\t", parts);
  EXPECT_EQ(parts, (std::vector<std::string>{"\x82\t\x82\x82", "b"}));
}

// An empty delimiter returns early without even clearing the output.
TEST(StringHelpersTest, AnEmptyDelimiterLeavesThePartsUntouched) {
  std::vector<std::string> parts = {"x", "y"};
  StringHelpers::Split("a,b", "", parts);
  EXPECT_EQ(parts, (std::vector<std::string>{"x", "y"}));
}

TEST(StringHelpersTest, LeftAndRightCountBytes) {
  struct Case {
    int Count;
    std::string Left;
    std::string Right;
  };
  // Counts below one give an empty string and counts past the length give the whole string.
  const std::vector<Case> cases = {
      {-1, "", ""}, {0, "", ""}, {2, "ab", "de"}, {5, "abcde", "abcde"}, {9, "abcde", "abcde"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Count);
    EXPECT_EQ(StringHelpers::Left("abcde", c.Count), c.Left);
    EXPECT_EQ(StringHelpers::Right("abcde", c.Count), c.Right);
  }
  // Counts are in bytes, so one byte of a double-byte character is just its lead byte.
  EXPECT_EQ(StringHelpers::Left(Sj("語"), 1), Sj("語").substr(0, 1)) << "may cut a character";
}

}  // namespace
}  // namespace wf::test
