/*
 * Writes the engine tests' scripts in the encrypted scene format and records what the paragraph
 * and command handlers receive in one shared log, so tests can compare the calls in order.
 */
#include "tests/script/script_test_support.h"

#include "support/encrypted_text_writer.h"
#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {

// Shared by every engine test; each fixture clears it before use.
std::vector<std::string> HandlerLog;

namespace {
std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  // A "|" goes only between parts: {"#cmd", "x"} gives "#cmd|x", one part gives itself, none gives
  // "".
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? "|" : "") + parts[i];
  return text;
}
}  // namespace

void WriteScript(const std::vector<std::string>& utf8_lines) {
  std::vector<std::string> lines;
  for (const std::string& line : utf8_lines) lines.push_back(Sj(line));
  ASSERT_EQ(EncryptedTextWriter::WriteLines(kScriptFile, kScriptKey, lines), txt::kSuccess);
}

void LogParagraph(const std::vector<std::string>& lines, std::string& result) {
  HandlerLog.push_back("P:" + Joined(lines));
  // Also checks that the engine hands the paragraph handler a result already set to success.
  EXPECT_EQ(result, txt::kSuccess);
}

void LogCommand(const std::vector<std::string>& words, std::string& result) {
  HandlerLog.push_back("C:" + Joined(words));
  result = txt::kSuccess;
}

void FailCommand(const std::vector<std::string>&, std::string& result) {
  result = "fail";
}

}  // namespace wf::test
