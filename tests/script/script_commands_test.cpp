// Script commands: how a line is split into words, how its command word is matched, and the
// parameter-count checks before a handler runs.
#include "script/script_commands.h"

#include "tests/common/test_support.h"
#include "tests/script/script_test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

class ScriptCommandTest : public HeadlessTest {
 protected:
  ScriptCommandTest() { HandlerLog.clear(); }
};

TEST_F(ScriptCommandTest, SplitParamsNormalisesBlanks) {
  struct Case {
    std::string Line;
    std::vector<std::string> Words;
  };
  const std::vector<Case> cases = {
      {"", {""}},
      {"   ", {""}},
      {"\t \x01", {""}},
      {"#Wave a.wav", {"#Wave", "a.wav"}},
      {"  #Wave \t  a.wav  ", {"#Wave", "a.wav"}},
      {Sj("#Title　題名"), {"#Title", Sj("題名")}},
      {Sj("　　#Title　　題名　"), {"#Title", Sj("題名")}},
      {"a\tb\t\tc", {"a", "b", "c"}},
      // The bytes 0x81 0x40 count as a full-width space only on a character boundary: here
      // 0x81 0x81 is one character and the 0x40 after it a single-byte "@".
      {"\x81\x81\x40x", {"\x81\x81\x40x"}},
      {Sj("表示 ソ"), {Sj("表示"), Sj("ソ")}},
      // A tab becomes a blank wherever it stands, also after a lone lead byte; the blank then
      // stays inside that two-byte character when the line is split.
      {"a \x81\tb", {"a", "\x81 b"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"old"};
    ScriptCommand::SplitParams(c.Line, words);
    EXPECT_EQ(words, c.Words) << ::testing::PrintToString(c.Line);
  }
}

TEST_F(ScriptCommandTest, CommandWordMatchesIgnoringCase) {
  struct Case {
    std::string Line;
    bool Matches;
  };
  const std::vector<Case> cases = {
      {"#Wave a.wav", true},   {"#wave a.wav", true}, {"#WAVE", true},       {"  #wAvE\tx", true},
      {"#Waves a.wav", false}, {"#Wav", false},       {"Wave a.wav", false}, {"", false},
      {Sj("＃Wave"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScriptCommand::IsCommand(c.Line, "#Wave"), c.Matches)
        << ::testing::PrintToString(c.Line);
  }
  // Only single-byte letters fold: the trail bytes 0x41 and 0x61 of two different characters
  // stay different.
  EXPECT_FALSE(ScriptCommand::IsCommand("\x83\x41", "\x83\x61"));
  EXPECT_TRUE(ScriptCommand::IsCommand("\x83\x41", "\x83\x41"));
}

TEST_F(ScriptCommandTest, GetParamByIndex) {
  std::string word = "old";
  EXPECT_TRUE(ScriptCommand::GetParam(" #Image  pic.bmp ", 0, word));
  EXPECT_EQ(word, "#Image");
  EXPECT_TRUE(ScriptCommand::GetParam(" #Image  pic.bmp ", 1, word));
  EXPECT_EQ(word, "pic.bmp");
  EXPECT_FALSE(ScriptCommand::GetParam(" #Image  pic.bmp ", 2, word));
  EXPECT_FALSE(ScriptCommand::GetParam("x", -1, word));
  EXPECT_EQ(word, "pic.bmp");
}

TEST_F(ScriptCommandTest, ExecuteChecksTheParameterCount) {
  const ScriptCommand image("#Image", LogCommand, 0, 1);
  struct Case {
    std::string Line;
    std::string Result;
    std::vector<std::string> Log;
  };
  const std::vector<Case> cases = {
      {"#Image", std::string(txt::kSuccess), {"C:#Image"}},
      {"#image\tpic.bmp", std::string(txt::kSuccess), {"C:#image|pic.bmp"}},
      {Sj("#IMAGE　pic.bmp　"), std::string(txt::kSuccess), {"C:#IMAGE|pic.bmp"}},
      {"#Image a b", Sj("【エラー】パラメータ過多：") + "#Image a b", {}},
      {Sj("#Image a　 b"), Sj("【エラー】パラメータ過多：#Image a　 b"), {}},
      {"#Images a", Sj("【不実行】"), {}},
      {"text", Sj("【不実行】"), {}},
  };
  for (const Case& c : cases) {
    HandlerLog.clear();
    std::string result;
    image.Execute(c.Line, result);
    EXPECT_EQ(result, c.Result) << ::testing::PrintToString(c.Line);
    EXPECT_EQ(HandlerLog, c.Log) << ::testing::PrintToString(c.Line);
  }

  const ScriptCommand line("#Line", LogCommand, 1, 1);
  std::string result;
  line.Execute("  #Line   ", result);
  EXPECT_EQ(result, Sj("【エラー】パラメータ過少：  #Line   "));
  // Too few is checked first, even when the range is empty.
  const ScriptCommand odd("#Odd", LogCommand, 2, 1);
  odd.Execute("#Odd x", result);
  EXPECT_EQ(result, Sj("【エラー】パラメータ過少：#Odd x"));
  EXPECT_TRUE(HandlerLog.empty());
}

}  // namespace
}  // namespace wf::test
