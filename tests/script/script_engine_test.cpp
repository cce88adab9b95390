// The script engine: loading (comments, labels, the closing stop), paragraph steps, jumps, stops
// and the errors that stop a script.
#include "script/script_engine.h"

#include <memory>

#include "tests/common/test_support.h"
#include "tests/script/script_test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

// Built as a std::string so that EXPECT_EQ compares the text itself rather than two char pointers.
std::string Success() {
  return std::string(txt::kSuccess);
}
// Most errors from stepping, jumping and loading end with a CRLF, "in " and the script name; this
// builds that expected text.
std::string InScene(const std::string& text) {
  return text + "\r\nin " + kScriptFile;
}

class ScriptEngineTest : public HeadlessTest {
 protected:
  // HandlerLog is global, so it is emptied here in case an earlier test left entries in it.
  ScriptEngineTest() { HandlerLog.clear(); }

  // Loads the lines into a new Script_, registers "#cmd" (0..1 parameters) and "#fail" (any count),
  // and sets 6 lines per paragraph.
  void Load(const std::vector<std::string>& utf8_lines) {
    // A new engine on every Load, so a paragraph handler set before Load is gone and has to be set
    // again after it, as the tests do.
    Script_ = std::make_unique<ScriptEngine>();
    WriteScript(utf8_lines);
    std::string result;
    // The ASSERT below only returns from this helper on failure; the calling test still goes on.
    Script_->LoadScript(kScriptFile, kScriptKey, result);
    ASSERT_EQ(result, Success());
    // Commands are added after loading, on the engine just made.
    Script_->AddCommand("#cmd", LogCommand, 0, 1);
    Script_->AddCommand("#fail", FailCommand, 0, 9);
    // The default for every test; the paragraph cases then set their own limit.
    Script_->SetLinesPerParagraph(6);
  }

  std::string Step() {
    std::string result;
    Script_->Step(result);
    return result;
  }

  // Starts as an engine with no script, which is what EmptyScriptStopsAtOnce steps.
  std::unique_ptr<ScriptEngine> Script_ = std::make_unique<ScriptEngine>();
};

TEST_F(ScriptEngineTest, LoadStripsCommentsReducesLabelsAndAddsAStop) {
  Load({"// heading", "  text // note", "@label trailing words", "plain", "", "@Ｌ　x", "表示"});
  // Comments are cut after "//" but the blank before one stays, label lines keep only their first
  // word (the full-width space also ends it), and "#stop" is appended: 7 lines become 8.
  const std::vector<std::string> expected = {"", "  text ", "@label",   "plain",
                                             "", Sj("@Ｌ"), Sj("表示"), "#stop"};
  ASSERT_EQ(Script_->LineCount, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Script_->Lines[i], expected[i]) << i;
  EXPECT_EQ(Script_->ScriptName, kScriptFile);
  EXPECT_EQ(Script_->LinePos, 0);
}

struct ParagraphCase {
  const char* Name;
  std::vector<std::string> Script;
  int LinesPerParagraph;
  std::vector<std::string> Log;  // after enough steps to reach the stop
};

TEST_F(ScriptEngineTest, ParagraphMode) {
  const std::vector<ParagraphCase> cases = {
      {"8 lines with 6 per paragraph",
       {"1", "2", "3", "4", "5", "6", "7", "8"},
       6,
       {"P:1|2|3|4|5|6", "P:7|8"}},
      {"two empty lines make no empty paragraph", {"a", "", "", "b"}, 6, {"P:a", "P:b"}},
      {"leading empty lines and labels skipped", {"", "@x", "", "a", "b"}, 6, {"P:a|b"}},
      {"a label ends a paragraph", {"a", "@L trailing", "b"}, 6, {"P:a", "P:b"}},
      {"comments only", {"// one", "//two"}, 6, {}},
      {"blank before a comment stays", {"text // note"}, 6, {"P:text "}},
      {"blanks only is a text line", {"   "}, 6, {"P:   "}},
      {"#goto in capitals", {"#GOTO @b extra", "skipped", "@b", "shown"}, 6, {"P:shown"}},
      {"#stop in any case ends the chapter", {"a", "#Stop", "b"}, 6, {"P:a"}},
      {"commands run first, in order",
       {"#cmd x", "a", "#CMD　y", "b", "#cmd"},
       6,
       {"C:#cmd|x", "C:#CMD|y", "C:#cmd", "P:a|b"}},
      {"a cut paragraph goes on after its commands",
       {"a", "b", "#cmd", "c"},
       2,
       {"P:a|b", "C:#cmd", "P:c"}},
      {"limit below 1 takes one line", {"a", "b"}, 0, {"P:a", "P:b"}},
      {"first word merely starting with a command is text", {"#cmdx y"}, 6, {"P:#cmdx y"}},
  };
  for (const ParagraphCase& c : cases) {
    SCOPED_TRACE(c.Name);
    HandlerLog.clear();
    Load(c.Script);
    Script_->SetParagraphHandler(LogParagraph);
    Script_->SetLinesPerParagraph(c.LinesPerParagraph);
    // Every step must succeed; the 10-step cap ends the loop even if a case never stops.
    for (int step = 0; step < 10 && !Script_->Stopped; ++step) EXPECT_EQ(Step(), Success());
    EXPECT_TRUE(Script_->Stopped);
    EXPECT_EQ(HandlerLog, c.Log);
  }
}

TEST_F(ScriptEngineTest, StepAfterStopDoesNothingUntilResume) {
  Load({"a", "#stop", "b"});
  Script_->SetParagraphHandler(LogParagraph);
  Script_->SetLinesPerParagraph(6);
  EXPECT_EQ(Step(), Success());
  // The position once stopped; the steps that follow must leave it as it is.
  const int position = Script_->LinePos;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Step(), Success());
  EXPECT_EQ(Script_->LinePos, position);
  EXPECT_EQ(HandlerLog, std::vector<std::string>{"P:a"});
  // Resume clears the stop, so the next step reads on and hands over "b".
  Script_->Resume();
  EXPECT_EQ(Step(), Success());
  EXPECT_EQ(HandlerLog, (std::vector<std::string>{"P:a", "P:b"}));
}

TEST_F(ScriptEngineTest, JumpWhileStoppedMovesButDoesNotRun) {
  Load({"a", "", "#stop", "@there", "b"});
  Script_->SetParagraphHandler(LogParagraph);
  Step();
  Step();  // the empty line ends the page, the next step meets the stop
  ASSERT_TRUE(Script_->Stopped);
  std::string result;
  Script_->JumpToLabel("@there", result);
  EXPECT_EQ(result, Success());
  // Index 3 is "@there": "a" 0, "" 1, "#stop" 2.
  EXPECT_EQ(Script_->LinePos, 3);
  // Still stopped after the jump, so this step hands over nothing.
  Step();
  EXPECT_EQ(HandlerLog, std::vector<std::string>{"P:a"});
  Script_->Resume();
  Step();
  EXPECT_EQ(HandlerLog, (std::vector<std::string>{"P:a", "P:b"}));
}

TEST_F(ScriptEngineTest, JumpErrorsLeaveThePosition) {
  Load({"a", "@x", "b"});
  std::string result;
  std::string line;
  // Reads "a" so LinePos is 1; the failing jumps below must leave it there.
  Script_->NextLine(line);
  Script_->JumpToLabel("x", result);
  EXPECT_EQ(result, InScene(Sj("【エラー】不正なアドレス名：x")));
  Script_->JumpToLabel("@y", result);
  EXPECT_EQ(result, InScene(Sj("【エラー】@yが見つかりませんでした。")));
  Script_->JumpToLabel("@X", result);  // labels compare exactly
  EXPECT_NE(result, Success());
  // Jump errors neither move the position nor stop the script.
  EXPECT_EQ(Script_->LinePos, 1);
  EXPECT_FALSE(Script_->Stopped);
}

struct ErrorCase {
  const char* Name;
  std::vector<std::string> Script;
  std::string Result;
  std::vector<std::string> Log;
};

TEST_F(ScriptEngineTest, ErrorsStopTheScript) {
  const std::vector<ErrorCase> cases = {
      {"#goto without a label word",
       {"a", "#goto  ", "b"},
       Sj("【エラー】不正な#goto：#goto  "),
       {}},
      {"#goto to a label no line holds",
       {"#goto @none", "b"},
       Sj("【エラー】@noneが見つかりませんでした。"),
       {}},
      {"#goto to a word that is no label",
       {"#goto none", "b"},
       Sj("【エラー】不正なアドレス名：none"),
       {}},
      {"too many parameters", {"#cmd a　b"}, Sj("【エラー】パラメータ過多：#cmd a　b"), {}},
      {"failing handler", {"#cmd", "#fail x"}, "fail", {"C:#cmd"}},
      {"lines collected before a failure are not handed over", {"a", "#fail"}, "fail", {}},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.Name);
    HandlerLog.clear();
    Load(c.Script);
    Script_->SetParagraphHandler(LogParagraph);
    // The error comes back with the script name, stops the script, and a later step succeeds
    // without moving; in the last case "a" was collected but never handed over.
    EXPECT_EQ(Step(), InScene(c.Result));
    EXPECT_TRUE(Script_->Stopped);
    EXPECT_EQ(HandlerLog, c.Log);
    const int position = Script_->LinePos;
    EXPECT_EQ(Step(), Success());
    EXPECT_EQ(Script_->LinePos, position);
  }
}

TEST_F(ScriptEngineTest, DuplicateLabelFailsTheLoadAndKeepsTheOldScript) {
  Load({"old"});
  WriteScript({"@a", "x", "@a other", "y"});
  std::string result;
  Script_->LoadScript(kScriptFile, kScriptKey, result);
  EXPECT_EQ(result, InScene(Sj("【エラー】ラベル重複：@a")));
  // Two lines are "old" and its appended "#stop": the failed load kept the earlier script.
  EXPECT_EQ(Script_->LineCount, 2);
  EXPECT_EQ(Script_->Lines[0], "old");
}

TEST_F(ScriptEngineTest, LoadFailuresPassTheReaderText) {
  Load({"old"});
  std::string result;
  Script_->LoadScript("missing.c.txt", kScriptKey, result);
  // The reader's error text is passed on as it is, without the script-name suffix.
  EXPECT_EQ(result, Sj("【エラー】存在しないファイル：missing.c.txt"));
  Script_->LoadScript(kScriptFile, "other key", result);
  EXPECT_EQ(result, Sj("【エラー】不正なデータ"));
  EXPECT_EQ(Script_->LineCount, 2);
}

TEST_F(ScriptEngineTest, EmptyScriptStopsAtOnce) {
  Script_->SetParagraphHandler(LogParagraph);
  // With no lines at all the first step meets the end and stops, handing nothing over.
  EXPECT_EQ(Step(), Success());
  EXPECT_TRUE(Script_->Stopped);
  EXPECT_TRUE(HandlerLog.empty());
}

// A script that goes round without text, with or without commands on the way, gives up with an
// error instead of hanging, on every step.
TEST_F(ScriptEngineTest, StepLoopWithoutTextEnds) {
  for (const auto& loop : {std::vector<std::string>{"@loop", "#goto @loop"},
                           std::vector<std::string>{"@loop", "#cmd", "#goto @loop"}}) {
    SCOPED_TRACE(loop.size());
    HandlerLog.clear();
    Load(loop);
    Script_->SetParagraphHandler(LogParagraph);
    // This error has no CRLF before "in", unlike the ones InScene builds.
    EXPECT_EQ(Step(), Sj("【エラー】ステップが終わらないin ") + kScriptFile);
    EXPECT_EQ(Step(), Sj("【エラー】ステップが終わらないin ") + kScriptFile);
    for (const std::string& entry : HandlerLog) EXPECT_EQ(entry, "C:#cmd");
    // Only the loop holding "#cmd" logs anything, and only "C:#cmd" entries.
    EXPECT_EQ(HandlerLog.empty(), loop.size() == 2);
  }
}

TEST_F(ScriptEngineTest, AParagraphHandlersResultIsTheSteps) {
  Load({"a"});
  // The handler gets the result preset to success; whatever it writes becomes the step's result.
  Script_->SetParagraphHandler([](const std::vector<std::string>&, std::string& result) {
    EXPECT_EQ(result, Success());
    result = "refused";
  });
  EXPECT_EQ(Step(), "refused");
}

TEST_F(ScriptEngineTest, AStopInsideAParagraphKeepsItsLineCount) {
  // After the stop, the empty line ends the paragraph begun before it, so that step shows
  // nothing; a label after the jump of the next chapter does the same.
  Load({"a", "#stop", "", "b", "#stop", "@next", "c"});
  Script_->SetParagraphHandler(LogParagraph);
  // "a" is handed over and the stop is met, but the paragraph keeps its line count of 1 and is not
  // ended.
  EXPECT_EQ(Step(), Success());
  EXPECT_TRUE(Script_->Stopped);
  EXPECT_EQ(Script_->ParagraphLines, 1);
  EXPECT_FALSE(Script_->ParagraphEnded);
  Script_->Resume();
  // The empty line ends the paragraph begun before the stop, so this step shows nothing new.
  EXPECT_EQ(Step(), Success());
  EXPECT_EQ(HandlerLog, std::vector<std::string>{"P:a"});
  EXPECT_TRUE(Script_->ParagraphEnded);
  EXPECT_EQ(Step(), Success());
  EXPECT_EQ(HandlerLog, (std::vector<std::string>{"P:a", "P:b"}));
  std::string result;
  Script_->JumpToLabel("@next", result);
  Script_->Resume();
  // After the jump, the label "@next" ends the paragraph holding "b", so again nothing is shown;
  // the following step shows "c".
  EXPECT_EQ(Step(), Success());
  EXPECT_EQ(HandlerLog, (std::vector<std::string>{"P:a", "P:b"}));
  EXPECT_EQ(Step(), Success());
  EXPECT_EQ(HandlerLog, (std::vector<std::string>{"P:a", "P:b", "P:c"}));
}

TEST_F(ScriptEngineTest, LoadingKeepsTheRunStateHandlersAndCommands) {
  Load({"a", "b"});
  Script_->SetParagraphHandler(LogParagraph);
  Script_->SetLinesPerParagraph(1);
  EXPECT_EQ(Step(), Success());
  Script_->Stopped = true;
  WriteScript({"#cmd x", "c"});
  std::string result;
  // Loading again on the same engine resets only LinePos; the stop, paragraph state, handler and
  // commands stay.
  Script_->LoadScript(kScriptFile, kScriptKey, result);
  ASSERT_EQ(result, Success());
  EXPECT_EQ(Script_->LinePos, 0);
  EXPECT_TRUE(Script_->Stopped);
  EXPECT_TRUE(Script_->ParagraphEnded);
  EXPECT_EQ(Script_->ParagraphLines, 1);
  Script_->Resume();
  EXPECT_EQ(Step(), Success());
  // With one line per paragraph, "#cmd x" runs first and then "c" is handed over.
  EXPECT_EQ(HandlerLog, (std::vector<std::string>{"P:a", "C:#cmd|x", "P:c"}));
}

TEST_F(ScriptEngineTest, AScriptHoldsAtMost9999Lines) {
  std::vector<std::string> lines(9999, "x");
  lines[9998] = "@last";
  WriteScript(lines);
  std::string result;
  Script_->LoadScript(kScriptFile, kScriptKey, result);
  ASSERT_EQ(result, Success());
  // 9999 script lines plus the appended "#stop" make 10000, and the label on the last of them can
  // still be reached.
  EXPECT_EQ(Script_->LineCount, 10000);
  EXPECT_EQ(Script_->Lines[9999], "#stop");
  Script_->JumpToLabel("@last", result);
  EXPECT_EQ(result, Success());
  EXPECT_EQ(Script_->LinePos, 9998);

  lines.push_back("y");
  WriteScript(lines);
  Script_->LoadScript(kScriptFile, kScriptKey, result);
  // One line more is refused by the reader with its own error text, and the 10000 lines loaded
  // before remain.
  EXPECT_EQ(result, Sj("【エラー】復号化失敗"));
  EXPECT_EQ(Script_->LineCount, 10000);
}

TEST_F(ScriptEngineTest, LabelsAreSingleByteAtSignsOnCharacterBoundaries) {
  struct Case {
    std::string Text;
    int Position;
    bool Label;
  };
  // Position counts bytes from 1; 0 or a position past the end is no label, and an "@" that is the
  // trail byte of a two-byte character, or a full-width at sign, is none either.
  const std::vector<Case> cases = {
      {"@a", 1, true},
      {"a@", 2, true},
      {"a@", 1, false},
      {"", 1, false},
      {"@", 0, false},
      {"@", 2, false},
      {"\x81\x40", 2, false},  // the trail byte of a
                               // full-width space is
                               // 0x40
      {"\x81\x40@", 3, true},
      {Sj("＠a"), 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScriptEngine::IsLabel(c.Text, c.Position), c.Label)
        << ::testing::PrintToString(c.Text) << " at " << c.Position;
  }
}

TEST_F(ScriptEngineTest, NextLineAtTheEndGivesStop) {
  Load({"only"});
  std::string line;
  Script_->NextLine(line);
  EXPECT_EQ(line, "only");
  // AtEnd already holds when only the appended "#stop" is left to read.
  EXPECT_TRUE(Script_->AtEnd());
  Script_->NextLine(line);
  EXPECT_EQ(line, "#stop");
  Script_->NextLine(line);
  EXPECT_EQ(line, "#stop");
  // Past the last line NextLine keeps giving "#stop" and LinePos stays at LineCount, 2.
  EXPECT_EQ(Script_->LinePos, 2);
}

}  // namespace
}  // namespace wf::test
