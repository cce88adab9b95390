// wordfell-kit's story commands: encrypting a UTF-8 source for the game and checking the result.
#include <vector>

#include "script/story.h"
#include "support/encrypted_text.h"
#include "tests/common/test_support.h"
#include "tests/tools/kit_run.h"
#include "texts.h"

namespace wf::test {
namespace {

class StoryKit : public HeadlessTest {};

TEST_F(StoryKit, EncryptsTheSourceForTheGame) {
  WriteFile("story.txt", "@Stage1\n#Title 第1章\r\n本文の行\n\n#stop\n");
  const KitRun encrypt = Kit("story encrypt story.txt story.c.txt");
  EXPECT_EQ(encrypt.status, 0) << encrypt.output;
  EXPECT_TRUE(Has(encrypt, "5 lines")) << encrypt.output;

  std::vector<std::string> lines(EncryptedText::kFileLineCapacity);
  int count = 0;
  ASSERT_EQ(EncryptedText::InCryptTextSet("story.c.txt", kStoryKey, lines, count), txt::kSuccess);
  lines.resize(static_cast<std::size_t>(count));
  EXPECT_EQ(lines,
            (std::vector<std::string>{"@Stage1", Sj("#Title 第1章"), Sj("本文の行"), "", "#stop"}));

  const KitRun check = Kit("story check story.c.txt");
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_TRUE(Has(check, "【成功】")) << check.output;
  EXPECT_TRUE(Has(check, "5 lines")) << check.output;
}

TEST_F(StoryKit, RefusesACharacterWithoutACodePage932Form) {
  WriteFile("story.txt", "one\ntwo\nthree 🐉 dragon\n");
  const KitRun encrypt = Kit("story encrypt story.txt story.c.txt");
  EXPECT_EQ(encrypt.status, 1);
  EXPECT_TRUE(Has(encrypt, "line 3")) << encrypt.output;
  EXPECT_TRUE(Has(encrypt, "🐉")) << encrypt.output;
  EXPECT_FALSE(std::filesystem::exists("story.c.txt"));
}

TEST_F(StoryKit, CheckReportsTheReadersFailure) {
  WriteFile("story.txt", "a\nb\n");
  ASSERT_EQ(Kit("story encrypt story.txt story.c.txt").status, 0);
  std::string file = ReadFile("story.c.txt");
  file[12] = file[12] == 'x' ? 'y' : 'x';
  WriteFile("story.c.txt", file);
  const KitRun check = Kit("story check story.c.txt");
  EXPECT_EQ(check.status, 1);
  EXPECT_TRUE(Has(check, "【エラー】不正なデータ")) << check.output;

  const KitRun missing = Kit("story check none.c.txt");
  EXPECT_EQ(missing.status, 1);
  const KitRun usage = Kit("story encrypt story.txt");
  EXPECT_EQ(usage.status, 2);
}

}  // namespace
}  // namespace wf::test
