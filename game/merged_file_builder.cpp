#include "game/merged_file_builder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/merged_file_loader.h"
#include "game/word_tables.h"
#include "platform/platform.h"
#include "shell/application.h"
#include "support/save_file.h"
#include "support/string_helpers.h"
#include "support/text_file.h"
#include "texts.h"

namespace wf {
namespace {

constexpr std::array<std::string_view, 5> kLevelPrefix = {"1 ", "2 ", "3 ", "4 ", "5 "};
constexpr std::size_t kMaxVocabularyLineBytes = 22;

struct DictionaryPair {
  std::string_view headword;
  std::string_view meaning;
};

struct MergedLine {
  int level;
  std::string_view word;
  std::string meaning;
};

void ShowBadLine(std::string_view line, std::string_view file_name) {
  std::string message(txt::kBadLineEnd);
  message += line;
  ShowLoadError(message, file_name);
}

// Splits a "field TAB field" line of file_name; any other number of TABs is fatal.
bool SplitPairLine(std::string_view line, std::string_view file_name,
                   std::vector<std::string_view>& fields) {
  StringHelpers::SplitViews(line, "\t", fields);
  if (fields.size() == 2) return true;
  ShowBadLine(line, file_name);
  return false;
}

// The lines of a word file with the skipped ones removed, or false after a fatal error.
bool ReadWordFile(std::string_view file_name, int capacity, LineArray& lines, int& count) {
  lines.assign(static_cast<std::size_t>(capacity), std::string());
  ReadLinesOrAbort(file_name, lines, count);
  return !LoadAborted;
}

bool CheckVocabulary(const LineArray& lines, int count, std::vector<VocabularyEntry>& entries) {
  entries.clear();
  entries.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    const VocabularyEntry entry = ParseVocabularyLine(line);
    if (!entry.valid || entry.word.empty() || !IsLowerAlpha(entry.word)) {
      ShowBadLine(line, txt::kVocabularyFilePath);
      return false;
    }
    entries.push_back(entry);
  }
  return true;
}

void SortVocabulary(std::vector<VocabularyEntry>& entries) {
  std::stable_sort(
      entries.begin(), entries.end(),
      [](const VocabularyEntry& a, const VocabularyEntry& b) { return a.word < b.word; });
}

bool ExpandDictionary(const LineArray& lines, int count, std::vector<DictionaryPair>& pairs) {
  pairs.clear();
  std::vector<std::string_view> fields;
  std::vector<std::string_view> headwords;
  for (int i = 0; i < count; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    if (!SplitPairLine(line, txt::kDictionaryFilePath, fields)) return false;
    const std::string_view meaning = TrimBlanks(fields[1]);
    StringHelpers::SplitViews(fields[0], ",", headwords);
    for (const std::string_view piece : headwords) {
      const std::string_view headword = TrimBlanks(piece);
      if (!IsLowerAlpha(headword)) continue;
      if (pairs.size() == static_cast<std::size_t>(kExpandedDictionaryCapacity)) {
        ShowLoadError(WithNumber(txt::kTooManyDictionaryPairs, kExpandedDictionaryCapacity),
                      txt::kDictionaryFilePath);
        return false;
      }
      pairs.push_back({headword, meaning});
    }
  }
  return true;
}

void SortDictionary(std::vector<DictionaryPair>& pairs) {
  std::stable_sort(
      pairs.begin(), pairs.end(),
      [](const DictionaryPair& a, const DictionaryPair& b) { return a.headword < b.headword; });
}

std::vector<MergedLine> MergeVocabulary(const std::vector<VocabularyEntry>& vocabulary,
                                        const std::vector<DictionaryPair>& pairs) {
  std::vector<MergedLine> merged;
  merged.reserve(vocabulary.size());
  std::size_t i = 0;
  for (const VocabularyEntry& entry : vocabulary) {
    const std::string_view w = entry.word;
    while (i < pairs.size() && w > pairs[i].headword) ++i;
    if (i == pairs.size()) continue;
    if (w < pairs[i].headword) {
      merged.push_back({entry.level, w, std::string(txt::kNoMatch)});
      continue;
    }
    std::string meaning(pairs[i].meaning);
    for (++i; i < pairs.size() && pairs[i].headword == w; ++i) {
      meaning += txt::kMeaningJoin;
      meaning += pairs[i].meaning;
    }
    merged.push_back({entry.level, w, std::move(meaning)});
  }
  return merged;
}

// The merged lines are in ascending word order, so the first line of a word is found by a
// binary search.
void ApplyAdditionalData(std::vector<MergedLine>& merged) {
  LineArray lines;
  int count = 0;
  if (!ReadWordFile(txt::kAdditionalFilePath, kAdditionalCapacity, lines, count)) return;
  RemoveSkippedLines(lines, count);
  std::vector<std::string_view> fields;
  for (int i = 0; i < count; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    if (!SplitPairLine(line, txt::kAdditionalFilePath, fields)) return;
    const auto found = std::lower_bound(merged.begin(), merged.end(), fields[0],
                                        [](const MergedLine& merged_line, std::string_view word) {
                                          return merged_line.word < word;
                                        });
    if (found != merged.end() && found->word == fields[0]) {
      found->meaning = TrimBlanks(fields[1]);
    }
  }
}

std::string MergedFileText(const std::vector<MergedLine>& merged) {
  std::size_t size = 0;
  for (const MergedLine& line : merged) size += 5 + line.word.size() + line.meaning.size();
  std::string text;
  text.reserve(size);
  for (const MergedLine& line : merged) {
    text += static_cast<char>('0' + line.level);
    text += '\t';
    text += line.word;
    text += '\t';
    text += line.meaning;
    text += "\r\n";
  }
  return text;
}

void ShowWriteError() {
  std::string caption(txt::kMergedFilePath);
  caption += txt::kWriteErrorCaptionSuffix;
  Host().ShowMessage(txt::kMergedWriteFailed, caption, MessageButtons::kOk);
  TerminateWithFailure();
  LoadAborted = true;
}

// The file is written beside its final name and takes that name only once it is complete on
// disk and loads, so a kill, a full disk or a source that gives too few words never leaves a
// merged file that stops every later start.
void WriteMergedFile(const std::string& text) {
  const std::string temp_name =
      std::string(txt::kMergedFilePath) + std::string(txt::kTempFileSuffix);
  const std::string temp_path = HostWritePath(temp_name);
  if (!SaveFile::WriteDurably(temp_path,
                              {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()})) {
    std::error_code ignored;
    std::filesystem::remove(temp_path, ignored);
    ShowWriteError();
    return;
  }
  std::string advice(txt::kMergedBuildAdvice);
  for (const std::string_view source :
       {txt::kVocabularyFilePath, txt::kDictionaryFilePath, txt::kAdditionalFilePath}) {
    advice += "\r\n";
    advice += source;
  }
  LoadMergedFileFrom(temp_name, advice);
  if (LoadAborted) {
    std::error_code ignored;
    std::filesystem::remove(temp_path, ignored);
    return;
  }
  if (!SaveFile::MoveIntoPlace(temp_path, HostWritePath(txt::kMergedFilePath))) ShowWriteError();
}

}  // namespace

VocabularyEntry ParseVocabularyLine(std::string_view line) {
  for (int level = 1; level <= static_cast<int>(kLevelPrefix.size()); ++level) {
    if (line.substr(0, 2) != kLevelPrefix[static_cast<std::size_t>(level - 1)]) continue;
    if (line.size() > kMaxVocabularyLineBytes) return {};
    return {true, line.substr(2), level};
  }
  return {};
}

bool IsLowerAlpha(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string_view TrimBlanks(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string BuildMergedText() {
  LineArray vocabulary_lines;
  int vocabulary_count = 0;
  if (!ReadWordFile(txt::kVocabularyFilePath, kVocabularyCapacity, vocabulary_lines,
                    vocabulary_count)) {
    return {};
  }
  LineArray dictionary_lines;
  int dictionary_count = 0;
  if (!ReadWordFile(txt::kDictionaryFilePath, kDictionaryCapacity, dictionary_lines,
                    dictionary_count)) {
    return {};
  }
  RemoveSkippedLines(vocabulary_lines, vocabulary_count);
  RemoveSkippedLines(dictionary_lines, dictionary_count);

  std::vector<VocabularyEntry> vocabulary;
  if (!CheckVocabulary(vocabulary_lines, vocabulary_count, vocabulary)) return {};
  SortVocabulary(vocabulary);
  std::vector<DictionaryPair> pairs;
  if (!ExpandDictionary(dictionary_lines, dictionary_count, pairs)) return {};
  SortDictionary(pairs);
  std::vector<MergedLine> merged = MergeVocabulary(vocabulary, pairs);
  ApplyAdditionalData(merged);
  if (LoadAborted) return {};
  return MergedFileText(merged);
}

void BuildMergedFile() {
  const std::string text = BuildMergedText();
  if (!LoadAborted) WriteMergedFile(text);
}

}  // namespace wf
