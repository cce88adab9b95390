// Scripts for the engine tests: plain code page 932 lines written in the encrypted format, and a
// recorder of what the handlers received.
#pragma once

#include <string>
#include <vector>

#include "script/script_engine.h"

namespace wf::test {

inline constexpr char kScriptKey[] = "key";
inline constexpr char kScriptFile[] = "scene.c.txt";

// Writes the lines (UTF-8, converted to code page 932) as the encrypted scene file.
void WriteScript(const std::vector<std::string>& utf8_lines);

// Everything the handlers of the engine tests were given, in order: "P:" + the paragraph's
// lines joined with "|", "C:" + a command's words joined with "|".
extern std::vector<std::string> HandlerLog;
void LogParagraph(const std::vector<std::string>& lines, std::string& result);
void LogCommand(const std::vector<std::string>& words, std::string& result);
// A command handler that fails with "fail".
void FailCommand(const std::vector<std::string>& words, std::string& result);

}  // namespace wf::test
