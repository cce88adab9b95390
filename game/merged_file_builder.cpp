#include "game/merged_file_builder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/merged_file_loader.h"
#include "game/word_tables.h"
#include "platform/common/safe_file.h"
#include "platform/platform.h"
#include "support/string_helpers.h"
#include "support/text_file.h"
#include "texts.h"

namespace wf {
namespace {

constexpr std::size_t kMaxVocabularyLineBytes = 22;
constexpr std::size_t kMeaningJoinBytes = txt::kMeaningJoin.size();

// The first eight bytes of a word, zero-padded, as one number whose order is the bytes'
// ordinal order: sorting compares these and looks at the whole words only when they are equal.
std::uint64_t OrderPrefix(std::string_view word) {
  std::uint64_t prefix = 0;
  const std::size_t n = std::min<std::size_t>(word.size(), 8);
  for (std::size_t i = 0; i < 8; ++i) {
    prefix = (prefix << 8) | (i < n ? static_cast<unsigned char>(word[i]) : 0u);
  }
  return prefix;
}

// A word with its position in its file (or in the expanded dictionary): ordering on the
// position after the word makes every key distinct, so an unstable sort keeps equal words in
// file order.
struct SortableWord {
  std::uint64_t Prefix;
  std::string_view Word;
  std::size_t Position;

  // -1, 0 or 1 as the word sorts before, with or after the other's word.
  int CompareWord(const SortableWord& other) const {
    if (Prefix != other.Prefix) return Prefix < other.Prefix ? -1 : 1;
    return Word.compare(other.Word);
  }
  bool operator<(const SortableWord& other) const {
    const int words = CompareWord(other);
    return words != 0 ? words < 0 : Position < other.Position;
  }
};

struct LeveledWord {
  SortableWord Key;
  int Level;
};

struct DictionaryPair {
  SortableWord Key;
  std::string_view Meaning;
};

// A merged line's meaning is `meaning`, followed by "／" and the meanings of the pairs
// more_from..more_to - 1 when the word has several dictionary entries.
struct MergedLine {
  int Level;
  std::string_view Word;
  std::string_view Meaning;
  std::size_t MoreFrom = 0;
  std::size_t MoreTo = 0;
};

// Sorts by word, equal words in file order; input that is already in order (the dictionary
// as shipped) is left as it is after one pass.
template <typename Item>
void SortByKey(std::vector<Item>& items) {
  auto by_key = [](const Item& a, const Item& b) { return a.Key < b.Key; };
  if (!std::is_sorted(items.begin(), items.end(), by_key)) {
    std::sort(items.begin(), items.end(), by_key);
  }
}

void FailOnLine(std::string_view line, std::string_view file_name, LoadReport& report) {
  std::string message(txt::kBadLineEnd);
  message += line;
  report.FailReading(message, file_name);
}

// Splits a "field TAB field" line of file_name; any other number of TABs is fatal.
bool SplitPairLine(std::string_view line, std::string_view file_name,
                   std::vector<std::string_view>& fields, LoadReport& report) {
  StringHelpers::SplitViews(line, "\t", fields);
  if (fields.size() == 2) return true;
  FailOnLine(line, file_name, report);
  return false;
}

// The lines of a word file with the skipped ones removed, or false after a fatal error.
bool ReadWordFile(std::string_view file_name, int capacity, TextLines& text, LoadReport& report) {
  if (!ReadLines(file_name, static_cast<std::size_t>(capacity), text, report) ||
      !CheckWordFileLines(file_name, text.Lines, report)) {
    return false;
  }
  RemoveSkippedLines(text.Lines);
  return true;
}

bool CheckVocabulary(const std::vector<std::string_view>& lines, std::vector<LeveledWord>& entries,
                     LoadReport& report) {
  entries.clear();
  entries.reserve(lines.size());
  for (const std::string_view line : lines) {
    const VocabularyEntry entry = ParseVocabularyLine(line);
    if (!entry.Valid || entry.Word.empty() || !IsLowerAlpha(entry.Word)) {
      FailOnLine(line, txt::kVocabularyFilePath, report);
      return false;
    }
    entries.push_back({{OrderPrefix(entry.Word), entry.Word, entries.size()}, entry.Level});
  }
  return true;
}

bool ExpandDictionary(const std::vector<std::string_view>& lines,
                      std::vector<DictionaryPair>& pairs, LoadReport& report) {
  pairs.clear();
  pairs.reserve(std::min(lines.size(), static_cast<std::size_t>(kExpandedDictionaryCapacity)));
  std::vector<std::string_view> fields;
  std::vector<std::string_view> headwords;
  for (const std::string_view line : lines) {
    if (!SplitPairLine(line, txt::kDictionaryFilePath, fields, report)) return false;
    const std::string_view meaning = TrimBlanks(fields[1]);
    StringHelpers::SplitViews(fields[0], ",", headwords);
    for (const std::string_view piece : headwords) {
      const std::string_view headword = TrimBlanks(piece);
      if (!IsLowerAlpha(headword)) continue;
      if (pairs.size() == static_cast<std::size_t>(kExpandedDictionaryCapacity)) {
        report.FailReading(WithNumber(txt::kTooManyDictionaryPairs, kExpandedDictionaryCapacity),
                           txt::kDictionaryFilePath);
        return false;
      }
      pairs.push_back({{OrderPrefix(headword), headword, pairs.size()}, meaning});
    }
  }
  return true;
}

std::vector<MergedLine> MergeVocabulary(const std::vector<LeveledWord>& vocabulary,
                                        const std::vector<DictionaryPair>& pairs) {
  std::vector<MergedLine> merged;
  merged.reserve(vocabulary.size());
  std::size_t i = 0;
  for (const LeveledWord& entry : vocabulary) {
    const std::string_view w = entry.Key.Word;
    while (i < pairs.size() && pairs[i].Key.CompareWord(entry.Key) < 0) ++i;
    if (i == pairs.size()) continue;
    if (w != pairs[i].Key.Word) {
      merged.push_back({entry.Level, w, txt::kNoMatch});
      continue;
    }
    MergedLine line{entry.Level, w, pairs[i].Meaning};
    line.MoreFrom = line.MoreTo = ++i;
    // Further meanings join only while the whole stays within what the merged file takes.
    std::size_t length = line.Meaning.size();
    for (; i < pairs.size() && pairs[i].Key.Word == w; ++i) {
      length += kMeaningJoinBytes + pairs[i].Meaning.size();
      if (line.MoreTo == i && length <= kMaxWordLineBytes) line.MoreTo = i + 1;
    }
    merged.push_back(line);
  }
  return merged;
}

// The merged lines are in ascending word order, so the first line of a word is found by a
// binary search.
bool ApplyAdditionalData(TextLines& additional, std::vector<MergedLine>& merged,
                         LoadReport& report) {
  if (!ReadWordFile(txt::kAdditionalFilePath, kAdditionalCapacity, additional, report)) {
    return false;
  }
  std::vector<std::string_view> fields;
  for (const std::string_view line : additional.Lines) {
    if (!SplitPairLine(line, txt::kAdditionalFilePath, fields, report)) return false;
    const auto found = std::lower_bound(merged.begin(), merged.end(), fields[0],
                                        [](const MergedLine& merged_line, std::string_view word) {
                                          return merged_line.Word < word;
                                        });
    if (found != merged.end() && found->Word == fields[0]) {
      found->Meaning = TrimBlanks(fields[1]);
      found->MoreFrom = found->MoreTo = 0;
    }
  }
  return true;
}

std::string MergedFileText(const std::vector<MergedLine>& merged,
                           const std::vector<DictionaryPair>& pairs) {
  const std::string_view join = txt::kMeaningJoin;
  std::size_t size = 0;
  for (const MergedLine& line : merged) {
    size += 5 + line.Word.size() + line.Meaning.size();
    for (std::size_t p = line.MoreFrom; p < line.MoreTo; ++p) {
      size += join.size() + pairs[p].Meaning.size();
    }
  }
  std::string text(size, '\0');
  char* out = text.data();
  auto put = [&out](std::string_view piece) {
    std::memcpy(out, piece.data(), piece.size());
    out += piece.size();
  };
  for (const MergedLine& line : merged) {
    *out++ = static_cast<char>('0' + line.Level);
    *out++ = '\t';
    put(line.Word);
    *out++ = '\t';
    put(line.Meaning);
    for (std::size_t p = line.MoreFrom; p < line.MoreTo; ++p) {
      put(join);
      put(pairs[p].Meaning);
    }
    *out++ = '\r';
    *out++ = '\n';
  }
  return text;
}

void FailWriting(LoadReport& report) {
  std::string caption(txt::kMergedFilePath);
  caption += txt::kWriteErrorCaptionSuffix;
  report.Fail(txt::kMergedWriteFailed, caption);
}

// The file is written beside its final name and takes that name only once it is complete on
// disk and loads, so a kill, a full disk or a source that gives too few words never leaves a
// merged file that stops every later start.
bool WriteMergedFile(const std::string& text, WordTables& words, LoadReport& report) {
  const std::string temp_name =
      std::string(txt::kMergedFilePath) + std::string(txt::kTempFileSuffix);
  const std::string temp_path = HostWritePath(temp_name);
  if (!WriteNewFileDurably(temp_path,
                           {{reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}})) {
    FailWriting(report);
    return false;
  }
  std::string advice(txt::kMergedBuildAdvice);
  for (const std::string_view source :
       {txt::kVocabularyFilePath, txt::kDictionaryFilePath, txt::kAdditionalFilePath}) {
    advice += "\r\n";
    advice += source;
  }
  if (!LoadMergedFileFrom(temp_name, advice, words, report)) {
    std::error_code ignored;
    std::filesystem::remove(temp_path, ignored);
    return false;
  }
  if (MoveIntoPlace(temp_path, HostWritePath(txt::kMergedFilePath))) return true;
  FailWriting(report);
  return false;
}

}  // namespace

// The level prefixes are "1 " to "5 ": a digit 1..5 and one blank.
VocabularyEntry ParseVocabularyLine(std::string_view line) {
  if (line.size() < 2 || line[0] < '1' || line[0] > '5' || line[1] != ' ') return {};
  if (line.size() > kMaxVocabularyLineBytes) return {};
  return {true, line.substr(2), line[0] - '0'};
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

std::string BuildMergedText(LoadReport& report) {
  TextLines vocabulary_text;
  TextLines dictionary_text;
  if (!ReadWordFile(txt::kVocabularyFilePath, kVocabularyCapacity, vocabulary_text, report) ||
      !ReadWordFile(txt::kDictionaryFilePath, kDictionaryCapacity, dictionary_text, report)) {
    return {};
  }

  std::vector<LeveledWord> vocabulary;
  if (!CheckVocabulary(vocabulary_text.Lines, vocabulary, report)) return {};
  SortByKey(vocabulary);
  std::vector<DictionaryPair> pairs;
  if (!ExpandDictionary(dictionary_text.Lines, pairs, report)) return {};
  SortByKey(pairs);
  std::vector<MergedLine> merged = MergeVocabulary(vocabulary, pairs);
  TextLines additional_text;
  if (!ApplyAdditionalData(additional_text, merged, report)) return {};
  return MergedFileText(merged, pairs);
}

bool BuildMergedFile(WordTables& words, LoadReport& report) {
  const std::string text = BuildMergedText(report);
  return !report.Failed && WriteMergedFile(text, words, report);
}

}  // namespace wf
