// One command a host registers with a script: its command word, the parameter counts it
// accepts and the host procedure that runs it. Also the word handling the script engine
// shares: how a line is split into words and how its first word is matched.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

// Receives every word of the line (word 0 is the command word) and sets the result.
using ScriptCommandHandler =
    std::function<void(const std::vector<std::string>& words, std::string& result)>;

class ScriptCommand {
 public:
  ScriptCommand(std::string_view name, ScriptCommandHandler handler, int min_params,
                 int max_params);

  // "【不実行】" when the line does not name this command; a parameter-count error with the
  // line; otherwise whatever the handler sets.
  void Execute(std::string_view line, std::string& result) const;

  // Word 0 of the line equals name, ignoring the case of single-byte letters.
  static bool IsCommand(std::string_view line, std::string_view name);
  // The word equals name, ignoring the case of single-byte letters.
  static bool SameWord(std::string_view word, std::string_view name);
  // False when the line has no word of that index (0 = the command word).
  static bool GetParam(std::string_view line, int index, std::string& word);
  // Full-width spaces and tabs become blanks, runs of blanks collapse, bytes 0..32 at both ends
  // go, and the rest splits at blanks. An empty line gives one empty word.
  static void SplitParams(std::string_view line, std::vector<std::string>& words);

  std::string Name;
  int MinParams;
  int MaxParams;
  ScriptCommandHandler Handler;
};

}  // namespace wf
