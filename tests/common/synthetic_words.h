// Synthetic word files for tests and benchmarks: 7454 distinct lower-case words with the
// required number of words per level, and the vocabulary list, dictionary, additional data and
// merged word file made from them.
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "texts.h"

namespace wf::test {

struct SyntheticWord {
  int Level = 0;
  std::string Word;     // lower-case letters only
  std::string Meaning;  // code page 932
};

inline constexpr std::array<int, 5> kWordsPerLevel = {786, 1778, 2096, 1520, 1274};

// A word of five letters; the order of i is the ordinal order of the words.
inline std::string SyntheticWordName(int i) {
  std::string word(5, 'a');
  for (int at = 4; at >= 0; --at, i /= 26) word[static_cast<std::size_t>(at)] = char('a' + i % 26);
  return word;
}

inline std::string SyntheticMeaning(int i) {
  std::string meaning;
  ToCp932("意味", meaning);
  return meaning + std::to_string(i);
}

// In ascending word order; the levels follow each other in blocks.
inline std::vector<SyntheticWord> SyntheticWords() {
  std::vector<SyntheticWord> words;
  int i = 0;
  for (int level = 1; level <= 5; ++level) {
    for (int k = 0; k < kWordsPerLevel[static_cast<std::size_t>(level - 1)]; ++k, ++i) {
      words.push_back({level, SyntheticWordName(i), SyntheticMeaning(i)});
    }
  }
  return words;
}

inline std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

inline std::string MergedFileText(const std::vector<SyntheticWord>& words) {
  std::vector<std::string> lines;
  for (const SyntheticWord& w : words) {
    lines.push_back(std::to_string(w.Level) + "\t" + w.Word + "\t" + w.Meaning);
  }
  return CrLfLines(lines);
}

inline std::string VocabularyText(const std::vector<SyntheticWord>& words) {
  std::vector<std::string> lines;
  for (const SyntheticWord& w : words) lines.push_back(std::to_string(w.Level) + " " + w.Word);
  return CrLfLines(lines);
}

// One dictionary line per word, then filler lines (headwords of six letters that no vocabulary
// word matches) up to total_lines.
inline std::string DictionaryText(const std::vector<SyntheticWord>& words, int total_lines) {
  std::vector<std::string> lines;
  for (const SyntheticWord& w : words) lines.push_back(w.Word + "\t" + w.Meaning);
  for (int i = 0; static_cast<int>(lines.size()) < total_lines; ++i) {
    lines.push_back("x" + SyntheticWordName(i) + "\t" + SyntheticMeaning(i));
  }
  return CrLfLines(lines);
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Writes the three input files of the merged word build under dir.
inline void WriteWordSources(const std::filesystem::path& dir,
                             const std::vector<SyntheticWord>& words, int dictionary_lines,
                             const std::string& additional = "") {
  WriteBytes(dir / HostPath(txt::kVocabularyFilePath), VocabularyText(words));
  WriteBytes(dir / HostPath(txt::kDictionaryFilePath), DictionaryText(words, dictionary_lines));
  WriteBytes(dir / HostPath(txt::kAdditionalFilePath), additional);
}

inline void WriteMergedFile(const std::filesystem::path& dir,
                            const std::vector<SyntheticWord>& words) {
  WriteBytes(dir / HostPath(txt::kMergedFilePath), MergedFileText(words));
}

}  // namespace wf::test
