/*
 * Matches and splits script lines in code page 932 text. SplitParams turns a line into
 * single-byte, single-space words; GetParam and IsCommand split the whole line again on every
 * call. Execute checks the command word, then requires the word count, command word included, to
 * lie between MinParams + 1 and MaxParams + 1 before the handler runs.
 */
#include "script/script_commands.h"

#include "support/string_helpers.h"
#include "texts.h"

namespace wf {
namespace {

// The full-width space's two bytes, compared as one pair.
constexpr char kFullWidthSpace[] = "\x81\x40";

char FoldLetter(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// Letter case is folded for single-byte characters only; both bytes of a double-byte character
// must match exactly.
bool ScriptCommand::SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // A lead byte at the very end has no trail, so it is compared as a single byte with case
    // folding.
    if (IsCp932LeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (FoldLetter(a[i]) != FoldLetter(b[i])) {
      return false;
    }
  }
  return true;
}

ScriptCommand::ScriptCommand(std::string_view name, ScriptCommandHandler handler, int min_params,
                               int max_params)
    : Name(name), MinParams(min_params), MaxParams(max_params), Handler(std::move(handler)) {}

void ScriptCommand::Execute(std::string_view line, std::string& result) const {
  if (!IsCommand(line, Name)) {
    result = txt::kNotRun;
    return;
  }
  std::vector<std::string> words;
  SplitParams(line, words);
  // Comparing in long long keeps MaxParams + 1 from overflowing when MaxParams is the int maximum.
  // Example: with min 1 and max 2, "GO" alone gives 1 < 2 (too few), and "GO a b c" gives 4 > 3
  // (too many).
  const auto count = static_cast<long long>(words.size());
  if (count < static_cast<long long>(MinParams) + 1) {
    result = std::string(txt::kTooFewParams) + std::string(line);
    return;
  }
  if (count > static_cast<long long>(MaxParams) + 1) {
    result = std::string(txt::kTooManyParams) + std::string(line);
    return;
  }
  Handler(words, result);
}

bool ScriptCommand::IsCommand(std::string_view line, std::string_view name) {
  std::string word;
  GetParam(line, 0, word);
  return SameWord(word, name);
}

bool ScriptCommand::GetParam(std::string_view line, int index, std::string& word) {
  std::vector<std::string> words;
  SplitParams(line, words);
  if (index < 0 || static_cast<std::size_t>(index) >= words.size()) return false;
  word = words[static_cast<std::size_t>(index)];
  return true;
}

void ScriptCommand::SplitParams(std::string_view line, std::vector<std::string>& words) {
  std::string text;
  text.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (IsCp932LeadByte(static_cast<unsigned char>(c)) && i + 1 < line.size()) {
      if (line.substr(i, 2) == kFullWidthSpace) {
        text += ' ';
      } else {
        // Only the full-width space is matched on character boundaries; tabs go everywhere.
        text += c;
        text += line[i + 1] == '\t' ? ' ' : line[i + 1];
      }
      // Skips the trail byte so it is never read as a lead byte or as a letter to fold.
      ++i;
    } else {
      text += c == '\t' ? ' ' : c;
    }
  }
  // The collapse and the trim work on bytes.
  std::string collapsed;
  collapsed.reserve(text.size());
  for (const char c : text) {
    // Only spaces collapse; other bytes up to 32 stay inside words.
    if (c == ' ' && !collapsed.empty() && collapsed.back() == ' ') continue;
    collapsed += c;
  }
  // Trims control bytes as well as spaces, but only at the two ends.
  auto is_blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t first = 0;
  std::size_t last = collapsed.size();
  while (first < last && is_blank(collapsed[first])) ++first;
  while (last > first && is_blank(collapsed[last - 1])) --last;
  StringHelpers::Split(std::string_view(collapsed).substr(first, last - first), " ", words);
}

}  // namespace wf
