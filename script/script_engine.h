// A line-oriented interpreter for scene scripts: text lines, "//" comments, "@" labels, "#goto"
// and "#stop" lines, and lines naming commands the host registered. Each step runs the script
// from the current line, executes the commands it meets and hands the next paragraph of text to
// the host. Every outcome is a result string; nothing is raised by the engine itself.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_commands.h"

namespace wf {

using ScriptParagraphHandler =
    std::function<void(const std::vector<std::string>& lines, std::string& result)>;

class ScriptEngine {
 public:
  static constexpr int kLineCapacity = 10000;
  // Passes of one paragraph step before the script counts as looping.
  static constexpr int kMaxPasses = 10000;

  ScriptEngine();
  ~ScriptEngine();
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  void LoadScript(std::string_view file_name, std::string_view key, std::string& result);
  // Comments removed, labels reduced to their first word, a closing "#stop" added. count must
  // leave room for that "#stop" (count < kLineCapacity and count <= lines.size()).
  void ParseLines(std::string_view file_name, std::span<const std::string> lines, int count,
                  std::string& result);

  void SetParagraphHandler(ScriptParagraphHandler handler);
  void SetLinesPerParagraph(int n) { LinesPerParagraph = n; }

  void AddCommand(std::string_view name, ScriptCommandHandler handler, int min_params,
                  int max_params);
  void AddCommandN(std::string_view name, ScriptCommandHandler handler, int n);
  void ClearCommands();

  // Runs to the end of the next paragraph and hands it to the paragraph handler.
  void Step(std::string& result);
  void JumpToLabel(std::string_view label, std::string& result);
  void Resume() { Stopped = false; }
  // The next paragraph step starts a new paragraph, whatever the last one left counted.
  void StartNewParagraph() {
    ParagraphLines = 0;
    ParagraphEnded = false;
  }
  void RunScript(std::string& text, std::string& result);

  // The character at the 1-based position is a single-byte "@".
  static bool IsLabel(std::string_view text, int position);
  bool AtEnd() const { return LinePos >= LineCount - 1; }
  void NextLine(std::string& line);

  std::string ScriptName;
  std::vector<std::string> Lines;  // always kLineCapacity entries
  int LineCount = 0;
  int LinePos = 0;
  std::vector<std::unique_ptr<ScriptCommand>> Commands;
  int LinesPerParagraph = 0;
  ScriptParagraphHandler ParagraphHandler;
  bool Stopped = false;
  int ParagraphLines = 0;
  bool ParagraphEnded = false;

 private:
  std::string InScript(std::string_view text) const;
  // Counts a pass of a step that met no text; after kMaxPasses the step gives up with an error.
  bool TooManyTextlessPasses(int& passes, std::string& result) const;
};

}  // namespace wf
