// wordfell-kit's story commands: encrypting a UTF-8 source for the game, checking the result and
// reading it back with any key.
#include <vector>

#include "script/story.h"
#include "support/encrypted_text.h"
#include "support/encrypted_text_writer.h"
#include "tests/common/test_support.h"
#include "tests/tools/kit_run.h"
#include "texts.h"

namespace wf::test {
namespace {

class StoryKit : public HeadlessTest {};

TEST_F(StoryKit, EncryptsTheSourceForTheGame) {
  WriteFile("story.txt", "@Stage1\n#Title 第1章\r\n本文の行\n\n#stop\n");
  const KitRun encrypt = Kit("story encrypt story.txt story.c.txt");
  EXPECT_EQ(encrypt.Status, 0) << encrypt.Output;
  EXPECT_TRUE(Has(encrypt, "5 lines")) << encrypt.Output;

  std::vector<std::string> lines(EncryptedText::kFileLineCapacity);
  // ReadLines fills the lines from the start of the vector, sized to the capacity, and sets
  // `count`; resize then drops the unused slots.
  int count = 0;
  ASSERT_EQ(EncryptedText::ReadLines("story.c.txt", kStoryKey, lines, count), txt::kSuccess);
  lines.resize(static_cast<std::size_t>(count));
  // Line ends are gone, the "\r\n" included, and the empty line stays. Non-ASCII text comes back
  // in its code page 932 form.
  EXPECT_EQ(lines,
            (std::vector<std::string>{"@Stage1", Sj("#Title 第1章"), Sj("本文の行"), "", "#stop"}));

  const KitRun check = Kit("story check story.c.txt");
  EXPECT_EQ(check.Status, 0) << check.Output;
  EXPECT_TRUE(Has(check, "【成功】")) << check.Output;
  EXPECT_TRUE(Has(check, "5 lines")) << check.Output;
}

TEST_F(StoryKit, RefusesACharacterWithoutACodePage932Form) {
  // The dragon has no code page 932 form. Encrypt fails with status 1, names the line and the
  // character, and leaves no output file.
  WriteFile("story.txt", "one\ntwo\nthree 🐉 dragon\n");
  const KitRun encrypt = Kit("story encrypt story.txt story.c.txt");
  EXPECT_EQ(encrypt.Status, 1);
  EXPECT_TRUE(Has(encrypt, "line 3")) << encrypt.Output;
  EXPECT_TRUE(Has(encrypt, "🐉")) << encrypt.Output;
  EXPECT_FALSE(std::filesystem::exists("story.c.txt"));
}

TEST_F(StoryKit, CheckReportsTheReadersFailure) {
  WriteFile("story.txt", "a\nb\n");
  ASSERT_EQ(Kit("story encrypt story.txt story.c.txt").Status, 0);
  std::string file = ReadFile("story.c.txt");
  // Swapping between 'x' and 'y' guarantees that byte 12 really changes.
  file[12] = file[12] == 'x' ? 'y' : 'x';
  WriteFile("story.c.txt", file);
  const KitRun check = Kit("story check story.c.txt");
  EXPECT_EQ(check.Status, 1);
  EXPECT_TRUE(Has(check, "【エラー】不正なデータ")) << check.Output;

  const KitRun missing = Kit("story check none.c.txt");
  EXPECT_EQ(missing.Status, 1);
  // A missing output argument is a usage error with status 2, while a missing input file gives
  // status 1.
  const KitRun usage = Kit("story encrypt story.txt");
  EXPECT_EQ(usage.Status, 2);
}

TEST_F(StoryKit, DecryptPrintsTheLinesWithTheGivenKey) {
  const std::string source = "@Stage1\n#Title 第1章\n本文の行\n\n#stop\n";
  WriteFile("story.txt", source);
  ASSERT_EQ(Kit("story encrypt story.txt story.c.txt").Status, 0);
  const KitRun game_key = Kit("story decrypt story.c.txt");
  EXPECT_EQ(game_key.Status, 0) << game_key.Output;
  // Without --key, the output is the UTF-8 source again, with '\n' line ends.
  EXPECT_EQ(game_key.Output, source);
  // Naming this key explicitly gives the same lines as the default key.
  EXPECT_EQ(Kit("story decrypt story.c.txt --key ZizodAvarer").Output, source);

  // Keys that are not the game's: bytes outside ASCII by hex, a Japanese key as text.
  const std::vector<std::string> lines = {Sj("鍵の章"), "", "end"};
  const std::string expected = "鍵の章\n\nend\n";
  ASSERT_EQ(EncryptedTextWriter::WriteLines("bytes.c.txt", "k\xFF\x80", lines), txt::kSuccess);
  ASSERT_EQ(EncryptedTextWriter::WriteLines("kanji.c.txt", Sj("鍵"), lines), txt::kSuccess);
  ASSERT_EQ(EncryptedTextWriter::WriteLines("empty.c.txt", "", lines), txt::kSuccess);
  // Hex digits may be in either case, options may come before the file, a --key text is converted
  // to code page 932, and an empty key can be given in either form.
  for (const char* arguments :
       {"bytes.c.txt --key-hex 6bff80", "--key-hex 6BfF80 bytes.c.txt", "kanji.c.txt --key 鍵",
        "empty.c.txt --key ''", "empty.c.txt --key-hex ''"}) {
    const KitRun run = Kit(std::string("story decrypt ") + arguments);
    EXPECT_EQ(run.Status, 0) << arguments << "\n" << run.Output;
    EXPECT_EQ(run.Output, expected) << arguments;
  }

  // The wrong key is the reader's error, not lines.
  const KitRun wrong = Kit("story decrypt bytes.c.txt");
  EXPECT_EQ(wrong.Status, 1);
  // The whole output is the reader's message; no partly decrypted lines are printed.
  EXPECT_EQ(wrong.Output, "【エラー】不正なデータ\n");
}

TEST_F(StoryKit, DecryptRefusesBadArgumentsAndReportsUnreadableFiles) {
  WriteFile("story.txt", "a\n");
  ASSERT_EQ(Kit("story encrypt story.txt story.c.txt").Status, 0);
  struct Case {
    const char* Arguments;
    const char* Message;
  };
  // Each case is a usage error with status 2 and the decrypt usage. A hex key is refused when it
  // has an odd number of digits, as in "6bf", or a non-hex character, as in "zz".
  for (const Case& c :
       {Case{"", "no story file named"}, Case{"story.c.txt --key", "--key needs a value"},
        Case{"--key-hex", "--key-hex needs a value"},
        Case{"story.c.txt other.c.txt", "more than one story file"},
        Case{"story.c.txt --kee x", "unknown option --kee"},
        Case{"story.c.txt --key-hex 6bf", "hexadecimal"},
        Case{"story.c.txt --key-hex zz", "hexadecimal"},
        Case{"story.c.txt --key 🐉", "no code page 932 form for the key"},
        Case{"story.c.txt --key a --key-hex 61", "more than one key"}}) {
    const KitRun run = Kit(std::string("story decrypt ") + c.Arguments);
    EXPECT_EQ(run.Status, 2) << c.Arguments << "\n" << run.Output;
    EXPECT_TRUE(Has(run, c.Message)) << c.Arguments << "\n" << run.Output;
    EXPECT_TRUE(Has(run, "usage: wordfell-kit story decrypt")) << c.Arguments;
  }

  const KitRun missing = Kit("story decrypt none.c.txt");
  EXPECT_EQ(missing.Status, 1);
  EXPECT_TRUE(Has(missing, "no such file: none.c.txt")) << missing.Output;
  // A hand-written file whose second line is not valid encrypted data. The error output still
  // shows that line's text.
  WriteFile("bad.c.txt", "Rovored\r\nabc\r\n");
  const KitRun bad = Kit("story decrypt bad.c.txt");
  EXPECT_EQ(bad.Status, 1);
  EXPECT_TRUE(Has(bad, "【エラー】")) << bad.Output;
  EXPECT_TRUE(Has(bad, "abc")) << bad.Output;
}

TEST_F(StoryKit, ErrorsNameTheFileAsItWasGiven) {
  std::string too_long = "Rovored\r\n";
  // 10001 short lines after the first make the file fail to read in both commands.
  for (int line = 0; line < 10001; ++line) too_long += "x\r\n";
  // The file sits in a subdirectory, so the message must keep the path as given, not only the file
  // name.
  WriteFile("stories/long.c.txt", too_long);
  for (const char* command :
       {"story check stories/long.c.txt", "story decrypt stories/long.c.txt"}) {
    const KitRun run = Kit(command);
    EXPECT_EQ(run.Status, 1) << command;
    EXPECT_TRUE(Has(run, "stories/long.c.txt")) << command << "\n" << run.Output;
  }
}

}  // namespace
}  // namespace wf::test
