// The encrypted text format: step parameters, the block steps and encoding, the check code, the
// reader's checks in file order, and round trips through the writer.
#include "support/encrypted_text.h"

#include <random>
#include <vector>

#include "support/encrypted_text_writer.h"
#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

using Block = EncryptedText::Block;

constexpr std::string_view kStartBlock =
    "0g8310k61Mw92wIc3gUf414i4Ngl5xso6hEr71Qu7O0x8ycA9ioDa2AGaOMJbyYM";
constexpr std::string_view kAbcCheckCode =
    "CheckCode:/114S1OMdawYM3j8jc0Q6aP0F3xcU7jEv01Q28M0t5zI0ehUz22QabN0J4zcgbio";

Block CountingBlock() {
  Block x;
  for (int i = 0; i < 48; ++i) x[i] = static_cast<std::uint8_t>(i + 1);
  return x;
}

struct Decrypted {
  std::string Result;
  int Count = -1;
  std::vector<std::string> Lines;
};

Decrypted Read(std::string_view key, int capacity = 10000) {
  Decrypted d;
  d.Lines.assign(static_cast<std::size_t>(capacity), "");
  d.Result = EncryptedText::ReadLines("story.c.txt", key, d.Lines, d.Count);
  if (d.Result == txt::kSuccess) d.Lines.resize(static_cast<std::size_t>(d.Count));
  return d;
}

std::string Join(const std::vector<std::string>& file_lines) {
  std::string bytes;
  for (const std::string& line : file_lines) bytes += line + "\r\n";
  return bytes;
}

// The raw file lines for a plain stream cut into blocks of the given sizes (each 1..48).
// With mark_full, a full block also carries its count "L".
std::vector<std::string> EncryptStream(std::string_view key, const std::string& stream,
                                       const std::vector<int>& sizes, bool mark_full = false) {
  std::vector<std::string> file{"Rovored"};
  std::size_t at = 0;
  for (const int size : sizes) {
    if (size < 1 || size > 48 || at + static_cast<std::size_t>(size) > stream.size()) {
      ADD_FAILURE() << "block size " << size << " at " << at;
      return file;
    }
    Block x{};
    for (int i = 0; i < size; ++i) x[i] = static_cast<std::uint8_t>(stream[at + i]);
    at += static_cast<std::size_t>(size);
    const std::string material = std::string(key) + file.back();
    for (const char c : material) EncryptedText::MixStep(x, static_cast<std::uint8_t>(c));
    std::string line = EncryptedText::EncodeBlock(x);
    if (size < 48 || mark_full)
      line += EncryptedText::kAlphabet[static_cast<std::size_t>(size - 1)];
    file.push_back(line);
  }
  EXPECT_EQ(at, stream.size());
  return file;
}

// The block steps as defined, one operation at a time, to check the table-driven ones against.
namespace reference {

Block RotatedPlanes(const Block& x, int high, int low) {
  Block y{};
  for (int j = 0; j < 48; ++j) {
    y[(j + high) % 48] = static_cast<std::uint8_t>(y[(j + high) % 48] | (x[j] & 0xF0));
    y[(j + low) % 48] = static_cast<std::uint8_t>(y[(j + low) % 48] | (x[j] & 0x0F));
  }
  return y;
}

void MixStep(Block& x, std::uint8_t c) {
  const int a = c / 64 + 1, b = (c / 16) % 4 + 9, m = (c % 16) * 2 + 3;
  x = RotatedPlanes(x, a, b);
  for (int i = 0; i < 48; ++i) x[i] = static_cast<std::uint8_t>((x[i] * m + i + 1) % 256);
}

void UnmixStep(Block& x, std::uint8_t c) {
  const int a = c / 64 + 1, b = (c / 16) % 4 + 9, m = (c % 16) * 2 + 3;
  int inverse = 1;
  while ((inverse * m) % 256 != 1) ++inverse;
  for (int i = 0; i < 48; ++i)
    x[i] = static_cast<std::uint8_t>(((x[i] - i - 1 + 256) * inverse) % 256);
  x = RotatedPlanes(x, 48 - a, 48 - b);
}

}  // namespace reference

class EncryptedTextTest : public HeadlessTest {};

TEST_F(EncryptedTextTest, StepParametersOfKeyBytes) {
  struct Case {
    std::uint8_t C;
    int A, B, M;
  };
  for (const Case& k : {Case{97, 2, 11, 5}, Case{255, 4, 12, 33}, Case{0, 1, 9, 3},
                        Case{64, 2, 9, 3}, Case{31, 1, 10, 33}}) {
    const auto p = EncryptedText::StepParametersOf(k.C);
    EXPECT_EQ(p.A, k.A) << int{k.C};
    EXPECT_EQ(p.B, k.B) << int{k.C};
    EXPECT_EQ(p.C, k.M) << int{k.C};
  }
}

TEST_F(EncryptedTextTest, MixStepFollowsItsDefinition) {
  // Key byte 0: high nibbles rotate right by 1, low nibbles by 9, then X*3 + i + 1.
  Block x{};
  x[0] = 0xAB;
  EncryptedText::MixStep(x, 0);
  for (int i = 0; i < 48; ++i) {
    const int high = i == 1 ? 0xA : 0;
    const int low = i == 9 ? 0xB : 0;
    EXPECT_EQ(x[i], (((high << 4) | low) * 3 + i + 1) % 256) << i;
  }
}

TEST_F(EncryptedTextTest, UnmixUndoesMixForEveryKeyByte) {
  std::mt19937 random(7);
  for (int c = 0; c < 256; ++c) {
    Block x;
    for (auto& byte : x) byte = static_cast<std::uint8_t>(random());
    Block y = x;
    EncryptedText::MixStep(y, static_cast<std::uint8_t>(c));
    EXPECT_NE(x, y) << c;
    EncryptedText::UnmixStep(y, static_cast<std::uint8_t>(c));
    EXPECT_EQ(x, y) << c;
  }
}

TEST_F(EncryptedTextTest, StepsAndDecodingAgreeWithTheirDefinition) {
  std::mt19937 random(5);
  const auto random_block = [&] {
    Block x;
    for (auto& byte : x) byte = static_cast<std::uint8_t>(random());
    return x;
  };
  for (int c = 0; c < 256; ++c) {
    for (int n = 0; n < 8; ++n) {
      const Block x = random_block();
      Block fast = x;
      Block slow = x;
      EncryptedText::MixStep(fast, static_cast<std::uint8_t>(c));
      reference::MixStep(slow, static_cast<std::uint8_t>(c));
      ASSERT_EQ(fast, slow) << "mix " << c;
      fast = x;
      slow = x;
      EncryptedText::UnmixStep(fast, static_cast<std::uint8_t>(c));
      reference::UnmixStep(slow, static_cast<std::uint8_t>(c));
      ASSERT_EQ(fast, slow) << "unmix " << c;
    }
  }
  for (int c = 0; c < 256; ++c) {
    const std::size_t at = EncryptedText::kAlphabet.find(static_cast<char>(c));
    EXPECT_EQ(EncryptedText::AlphabetValue(static_cast<char>(c)),
              at == std::string_view::npos ? -1 : static_cast<int>(at))
        << c;
  }
  // Random lines under random key material: the plain bytes are those of the defined steps.
  for (int n = 0; n < 200; ++n) {
    std::string line(64, '0');
    for (char& ch : line) ch = EncryptedText::kAlphabet[random() % 64];
    const int counted = 1 + static_cast<int>(random() % 48);
    if (n % 2 == 1) line += EncryptedText::kAlphabet[static_cast<std::size_t>(counted - 1)];
    std::string material(random() % 80, ' ');
    for (char& ch : material) ch = static_cast<char>(random());
    std::string plain;
    ASSERT_EQ(EncryptedText::DecodeLine(line, material, plain), txt::kSuccess);

    Block x;
    for (int g = 0; g < 16; ++g) {
      std::uint32_t bits = 0;
      for (int k = 0; k < 4; ++k) {
        bits =
            bits << 6 | static_cast<std::uint32_t>(EncryptedText::kAlphabet.find(line[4 * g + k]));
      }
      x[3 * g] = static_cast<std::uint8_t>(bits >> 16);
      x[3 * g + 1] = static_cast<std::uint8_t>(bits >> 8);
      x[3 * g + 2] = static_cast<std::uint8_t>(bits);
    }
    for (auto ch = material.rbegin(); ch != material.rend(); ++ch) {
      reference::UnmixStep(x, static_cast<std::uint8_t>(*ch));
    }
    const std::size_t kept = n % 2 == 1 ? static_cast<std::size_t>(counted) : 48;
    EXPECT_EQ(plain, std::string(reinterpret_cast<const char*>(x.data()), kept)) << n;
  }
}

// The reader unmixes many blocks at once, in vector groups where neighbouring materials have one
// length: every block must come out as its own steps give it, whatever the grouping.
TEST_F(EncryptedTextTest, BlocksUnmixedTogetherMatchEachBlockUnmixedAlone) {
  std::mt19937 random(11);
  for (int count : {1, 3, 4, 7, 8, 9, 17, 40}) {
    std::vector<Block> blocks(static_cast<std::size_t>(count));
    std::vector<std::string> material_texts;
    for (int n = 0; n < count; ++n) {
      for (auto& byte : blocks[static_cast<std::size_t>(n)]) {
        byte = static_cast<std::uint8_t>(random());
      }
      // Mostly one length, as a story's lines are, with a different one now and then.
      std::string material(random() % 5 == 0 ? 20 + random() % 30 : 46, ' ');
      for (char& ch : material) ch = static_cast<char>(random());
      material_texts.push_back(material);
    }
    const std::vector<std::string_view> materials(material_texts.begin(), material_texts.end());
    std::vector<Block> expected = blocks;
    for (int n = 0; n < count; ++n) {
      const std::string& material = material_texts[static_cast<std::size_t>(n)];
      for (auto ch = material.rbegin(); ch != material.rend(); ++ch) {
        reference::UnmixStep(expected[static_cast<std::size_t>(n)], static_cast<std::uint8_t>(*ch));
      }
    }
    EncryptedText::UnmixBlocks(blocks, materials);
    for (int n = 0; n < count; ++n) {
      ASSERT_EQ(blocks[static_cast<std::size_t>(n)], expected[static_cast<std::size_t>(n)])
          << "block " << n << " of " << count;
    }
  }
}

TEST_F(EncryptedTextTest, BlockEncodingOfTheStartingBlock) {
  EXPECT_EQ(EncryptedText::EncodeBlock(CountingBlock()), kStartBlock);
  Block ones;
  ones.fill(0xFF);
  EXPECT_EQ(EncryptedText::EncodeBlock(ones), std::string(64, '/'));
  Block zero{};
  zero[0] = 0x04;  // 000001 00...: the first group is 1, the rest 0
  EXPECT_EQ(EncryptedText::EncodeBlock(zero), "1" + std::string(63, '0'));
}

TEST_F(EncryptedTextTest, CheckCodeIgnoresEmptyLines) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(EncryptedText::MakeCheckCode(Lines{}), "CheckCode:" + std::string(kStartBlock));
  for (const Lines& lines : {Lines{"abc"}, Lines{"", "abc"}, Lines{"abc", ""}, Lines{"a", "bc"}}) {
    EXPECT_EQ(EncryptedText::MakeCheckCode(lines), kAbcCheckCode)
        << ::testing::PrintToString(lines);
  }
  EXPECT_NE(EncryptedText::MakeCheckCode(Lines{"acb"}), kAbcCheckCode);
}

TEST_F(EncryptedTextTest, CountCharacterKeepsThatManyBytes) {
  // "L" (48) keeps the whole block, "0" one byte, "M" (49) is a failure.
  const std::string stream = "abc\r\n" + std::string(kAbcCheckCode);
  ASSERT_EQ(stream.size(), 79u);
  for (const bool mark_full : {false, true}) {
    WriteFile("story.c.txt", Join(EncryptStream("k", stream, {48, 31}, mark_full)));
    const Decrypted d = Read("k");
    EXPECT_EQ(d.Result, txt::kSuccess) << mark_full;
    EXPECT_EQ(d.Lines, std::vector<std::string>{"abc"}) << mark_full;
  }

  std::vector<std::string> bytewise = EncryptStream("k", stream, std::vector<int>(79, 1));
  ASSERT_EQ(bytewise.size(), 80u);
  EXPECT_EQ(bytewise[1].back(), '0');
  WriteFile("story.c.txt", Join(bytewise));
  const Decrypted d = Read("k");
  EXPECT_EQ(d.Result, txt::kSuccess);
  EXPECT_EQ(d.Lines, std::vector<std::string>{"abc"});

  bytewise[1].back() = 'M';
  WriteFile("story.c.txt", Join(bytewise));
  EXPECT_EQ(Read("k").Result, txt::kDecryptFailed);
}

TEST_F(EncryptedTextTest, FaultsAndTheirTextsInFileOrder) {
  const std::vector<std::string> good =
      EncryptedTextWriter::EncryptLines("key", std::vector<std::string>{"abc", "def"});
  ASSERT_GE(good.size(), 3u);
  const std::string line64(64, 'a');
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Result;
  };
  const std::vector<Case> cases = {
      {"empty file", "", std::string(txt::kBadHeader)},
      {"header in other case", "rovored\r\n" + good[1] + "\r\n", std::string(txt::kBadHeader)},
      {"header with trailing blank", "Rovored \r\n" + good[1] + "\r\n",
       std::string(txt::kBadHeader)},
      {"header only", "Rovored\r\n", std::string(txt::kDecryptFailed)},
      {"short data line", "Rovored\r\nabc\r\n", std::string(txt::kBadLine) + "abc"},
      {"66 characters", "Rovored\r\n" + line64 + "00\r\n",
       std::string(txt::kBadLine) + line64 + "00"},
      {"empty data line", "Rovored\r\n\r\n", std::string(txt::kBadLine)},
      {"bad 65th character", "Rovored\r\n" + line64 + "*\r\n",
       std::string(txt::kBadCharacter) + "*"},
      // The 65th character is looked at before the other 64.
      {"bad count and bad body", "Rovored\r\n-" + line64.substr(1) + "*\r\n",
       std::string(txt::kBadCharacter) + "*"},
      {"bad body character",
       "Rovored\r\n" + line64.substr(0, 10) + "=" + line64.substr(11) + "\r\n",
       std::string(txt::kBadCharacter) + "="},
      {"first bad character decides",
       "Rovored\r\n" + line64.substr(0, 3) + "!?" + line64.substr(5) + "\r\n",
       std::string(txt::kBadCharacter) + "!"},
      {"count above 48 after a good body", "Rovored\r\n" + good[1].substr(0, 64) + "M\r\n",
       std::string(txt::kDecryptFailed)},
      {"first bad line decides", "Rovored\r\nabc\r\n" + line64 + "*\r\n",
       std::string(txt::kBadLine) + "abc"},
      {"wrong key material garbles the check", "Rovored\r\n" + good[2] + "\r\n",
       std::string(txt::kBadData)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteFile("story.c.txt", c.Bytes);
    EXPECT_EQ(Read("key").Result, c.Result);
  }
}

TEST_F(EncryptedTextTest, MissingFileAndTooManyFileLinesPassTheReaderText) {
  EXPECT_EQ(Read("key").Result, std::string(txt::kNoSuchFile) + "story.c.txt");
  std::string big = "Rovored\r\n";
  for (int i = 0; i < 10000; ++i) big += "x\r\n";
  WriteFile("story.c.txt", big);
  EXPECT_EQ(Read("key").Result, std::string(txt::kReadLinesFailed) + "story.c.txt\r\n" +
                                    std::string(txt::kTooManyLines) + "10000");
}

TEST_F(EncryptedTextTest, WrongKeyOrChangedCheckCodeIsBadData) {
  const std::vector<std::string> lines = {"first", "second"};
  WriteFile("story.c.txt", Join(EncryptedTextWriter::EncryptLines("key", lines)));
  EXPECT_EQ(Read("key").Result, txt::kSuccess);
  EXPECT_NE(Read("kez").Result, txt::kSuccess);
  EXPECT_NE(Read("").Result, txt::kSuccess);

  // A stream whose content and check code do not agree.
  const std::string stream =
      "first\r\nsecond\r\n" + EncryptedText::MakeCheckCode(std::vector<std::string>{"first"});
  WriteFile("story.c.txt",
            Join(EncryptStream("key", stream, {48, static_cast<int>(stream.size()) - 48})));
  EXPECT_EQ(Read("key").Result, txt::kBadData);
}

TEST_F(EncryptedTextTest, ChangedCharacterGarblesItsBlockAndTheNext) {
  std::vector<std::string> content;
  for (int i = 0; i < 6; ++i) content.push_back(std::string(40, static_cast<char>('a' + i)));
  std::vector<std::string> file = EncryptedTextWriter::EncryptLines("key", content);
  ASSERT_GE(file.size(), 6u);
  auto decode = [&](const std::vector<std::string>& f, int j) {
    std::string plain;
    EXPECT_EQ(EncryptedText::DecodeLine(f[j], "key" + f[j - 1], plain), txt::kSuccess);
    return plain;
  };
  std::vector<std::string> changed = file;
  changed[2][20] = changed[2][20] == 'x' ? 'y' : 'x';
  EXPECT_EQ(decode(changed, 1), decode(file, 1));
  EXPECT_NE(decode(changed, 2), decode(file, 2));
  EXPECT_NE(decode(changed, 3), decode(file, 3));
  EXPECT_EQ(decode(changed, 4), decode(file, 4));
  WriteFile("story.c.txt", Join(changed));
  EXPECT_EQ(Read("key").Result, txt::kBadData);
}

TEST_F(EncryptedTextTest, LineEndsAcrossBlocksAndAfterTheCheckCode) {
  // "a" * 47 then CR | LF "b" ...: the CR LF is cut between the first and second block.
  const std::vector<std::string> content = {std::string(47, 'a'), "b"};
  const std::string check = EncryptedText::MakeCheckCode(content);
  for (const std::string& tail : {std::string(""), std::string("\r\n")}) {
    const std::string stream = content[0] + "\r\n" + content[1] + "\r\n" + check + tail;
    WriteFile("story.c.txt",
              Join(EncryptStream("", stream, {48, 20, 48, static_cast<int>(stream.size()) - 116})));
    const Decrypted d = Read("");
    EXPECT_EQ(d.Result, txt::kSuccess) << tail.size();
    EXPECT_EQ(d.Lines, content) << tail.size();
  }
}

TEST_F(EncryptedTextTest, TooManyPlainLinesForTheArray) {
  WriteFile("story.c.txt",
            Join(EncryptedTextWriter::EncryptLines("k", std::vector<std::string>{"1", "2", "3"})));
  EXPECT_EQ(Read("k", 4).Result, txt::kSuccess);
  EXPECT_EQ(Read("k", 3).Result, txt::kDecryptFailed);
  EXPECT_EQ(Read("k", 0).Result, txt::kDecryptFailed);
}

TEST_F(EncryptedTextTest, WriterRoundTrips) {
  std::mt19937 random(11);
  std::vector<std::vector<std::string>> texts = {
      {},
      {""},
      {"", "", ""},
      {"abc"},
      {std::string(46, 'x')},  // the stream ends exactly on a block boundary
      {Sj("日本語の行"), "", Sj("　全角スペース　"), "trailing blank "},
      {"\r", "a\rb", "lone\nLF"},
  };
  for (int n = 0; n < 40; ++n) {
    std::vector<std::string> lines(random() % 12);
    for (std::string& line : lines) {
      line.resize(random() % 130);
      for (char& c : line) c = static_cast<char>(random() % 256);
      for (std::size_t at; (at = line.find("\r\n")) != std::string::npos;) line[at] = 'x';
    }
    texts.push_back(lines);
  }
  for (const std::string key : {"", "ZizodAvarer", "k\xFF\x80"}) {
    for (const auto& lines : texts) {
      ASSERT_EQ(EncryptedTextWriter::WriteLines("story.c.txt", key, lines), txt::kSuccess);
      const Decrypted d = Read(key);
      ASSERT_EQ(d.Result, txt::kSuccess) << ::testing::PrintToString(lines);
      EXPECT_EQ(d.Lines, lines);
    }
  }
}

}  // namespace
}  // namespace wf::test
