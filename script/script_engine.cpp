#include "script/script_engine.h"

#include <filesystem>
#include <set>

#include "platform/platform.h"
#include "support/encrypted_text.h"
#include "support/string_helpers.h"
#include "texts.h"

namespace wf {
namespace {

constexpr std::string_view kStopWord = "#stop";
constexpr std::string_view kGotoWord = "#goto";

std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

}  // namespace

ScriptEngine::ScriptEngine() : Lines(kLineCapacity) {}

ScriptEngine::~ScriptEngine() {
  ClearCommands();
}

std::string ScriptEngine::InScript(std::string_view text) const {
  return Concat({text, txt::kInScript, ScriptName});
}

void ScriptEngine::LoadScript(std::string_view file_name, std::string_view key,
                              std::string& result) {
  std::vector<std::string> work(kLineCapacity);
  int count = 0;
  result = EncryptedText::ReadLines(file_name, key, work, count);
  if (result != txt::kSuccess) return;
  ParseLines(file_name, work, count, result);
}

void ScriptEngine::ParseLines(std::string_view file_name, std::span<const std::string> lines,
                              int count, std::string& result) {
  std::error_code ignored;
  if (!std::filesystem::exists(HostPath(file_name), ignored)) {
    result = Concat({txt::kNoSuchFile, file_name});
    return;
  }
  // The reader keeps its check-code line behind the content lines, so this never fires for a
  // script read from a file.
  if (count < 0 || count >= kLineCapacity || static_cast<std::size_t>(count) > lines.size()) {
    result = Concat({txt::kReadLinesFailed, file_name});
    return;
  }
  std::vector<std::string> parsed(static_cast<std::size_t>(count) + 1);
  std::set<std::string> labels;
  std::vector<std::string> parts;
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) {
    StringHelpers::Split(lines[static_cast<std::size_t>(i)], "//", parts);
    std::string& line = parsed[static_cast<std::size_t>(i)];
    line = std::move(parts[0]);
    ScriptCommand::SplitParams(line, words);
    if (IsLabel(words[0], 1)) {
      line = words[0];
      if (!labels.insert(line).second) {
        result = Concat({txt::kDuplicateLabel, line, txt::kInScript, file_name});
        return;
      }
    }
  }
  parsed.back() = kStopWord;
  std::move(parsed.begin(), parsed.end(), Lines.begin());
  ScriptName = file_name;
  LineCount = count + 1;
  LinePos = 0;
  result = txt::kSuccess;
}

void ScriptEngine::SetParagraphHandler(ScriptParagraphHandler handler) {
  ParagraphHandler = std::move(handler);
}

void ScriptEngine::AddCommand(std::string_view name, ScriptCommandHandler handler, int min_params,
                              int max_params) {
  Commands.push_back(std::make_unique<ScriptCommand>(name, handler, min_params, max_params));
}

void ScriptEngine::AddCommandN(std::string_view name, ScriptCommandHandler handler, int n) {
  AddCommand(name, handler, n, n);
}

void ScriptEngine::ClearCommands() {
  Commands.clear();
}

bool ScriptEngine::TooManyTextlessPasses(int& passes, std::string& result) const {
  if (++passes < kMaxPasses) return false;
  result = Concat({txt::kStepLoopEndless, ScriptName});
  return true;
}

void ScriptEngine::Step(std::string& result) {
  if (Stopped) {
    result = txt::kSuccess;
    return;
  }
  result = txt::kUnsetStep;
  std::vector<std::string> paragraph;
  std::string text;
  // Only leading empty lines and labels repeat without consuming the paragraph; a "#goto" back
  // to its own label would repeat them for ever, so they are counted.
  int skipped = 0;
  while (true) {
    if (ParagraphEnded) {
      ParagraphLines = 0;
      ParagraphEnded = false;
    }
    RunScript(text, result);
    if (result != txt::kSuccess) return;
    if (Stopped) break;
    if (text.empty()) {
      if (ParagraphLines > 0) {
        ParagraphEnded = true;
        break;
      }
      if (TooManyTextlessPasses(skipped, result)) return;
      continue;
    }
    ++ParagraphLines;
    paragraph.push_back(std::move(text));
    if (ParagraphLines >= LinesPerParagraph) {
      ParagraphEnded = true;
      break;
    }
  }
  result = txt::kSuccess;
  if (!paragraph.empty() && ParagraphHandler) ParagraphHandler(paragraph, result);
}

void ScriptEngine::JumpToLabel(std::string_view label, std::string& result) {
  if (!IsLabel(label, 1)) {
    result = InScript(Concat({txt::kBadLabelName, label}));
    return;
  }
  for (int i = 0; i < LineCount; ++i) {
    if (Lines[static_cast<std::size_t>(i)] == label) {
      LinePos = i;
      result = txt::kSuccess;
      return;
    }
  }
  result = InScript(Concat({txt::kErrorPrefix, label, txt::kLabelNotFoundSuffix}));
}

void ScriptEngine::RunScript(std::string& text, std::string& result) {
  result = txt::kUnsetRunScript;
  text.clear();
  std::string line;
  std::vector<std::string> words;
  while (true) {
    if (AtEnd()) {
      Stopped = true;
      break;
    }
    NextLine(line);
    if (line.empty() || IsLabel(line, 1)) break;
    ScriptCommand::SplitParams(line, words);
    if (ScriptCommand::SameWord(words[0], kStopWord)) {
      Stopped = true;
      break;
    }
    if (ScriptCommand::SameWord(words[0], kGotoWord)) {
      if (words.size() < 2) {
        result = InScript(Concat({txt::kBadGoto, line}));
        Stopped = true;
        return;
      }
      // A jump that fails (not a label, or no line holds it) is reported and stops the script
      // like a failing command, rather than running on after the "#goto".
      JumpToLabel(words[1], result);
      if (result != txt::kSuccess) {
        Stopped = true;
        return;
      }
      continue;
    }
    bool claimed = false;
    for (const auto& command : Commands) {
      command->Execute(line, result);
      if (result == txt::kNotRun) continue;
      if (result != txt::kSuccess) {
        result = InScript(result);
        Stopped = true;
        return;
      }
      claimed = true;
      break;
    }
    if (claimed) continue;
    text = line;
    break;
  }
  result = txt::kSuccess;
}

bool ScriptEngine::IsLabel(std::string_view text, int position) {
  if (position < 1 || static_cast<std::size_t>(position) > text.size()) return false;
  const auto at = static_cast<std::size_t>(position - 1);
  std::size_t i = 0;
  while (i < at) i += IsCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  return i == at && text[at] == '@';
}

void ScriptEngine::NextLine(std::string& line) {
  if (LinePos >= LineCount) {
    line = kStopWord;
    return;
  }
  line = Lines[static_cast<std::size_t>(LinePos)];
  ++LinePos;
}

}  // namespace wf
