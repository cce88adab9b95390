// Building "dat\Marged.txt" from the vocabulary list, the dictionary and the additional data.
#pragma once

#include <string>
#include <string_view>

#include "game/word_tables.h"

namespace wf {

inline constexpr int kVocabularyCapacity = 8001;
inline constexpr int kDictionaryCapacity = 48001;
inline constexpr int kAdditionalCapacity = 1001;
// The expanded dictionary holds at most this many (headword, meaning) pairs; a dictionary that
// expands to more is a fatal error naming the dictionary file.
inline constexpr int kExpandedDictionaryCapacity = 48001;

// Reads the three input files and writes the merged file, which takes its name only once it is
// complete on disk and loads (filling words); any failure is reported and leaves no merged file.
bool BuildMergedFile(WordTables& words, LoadReport& report);
// The merged file's bytes built from the three input files, without writing anything; empty
// after a failure, which is reported.
std::string BuildMergedText(LoadReport& report);

// Pieces of the build, exposed for tests.
struct VocabularyEntry {
  bool Valid = false;
  std::string_view Word;
  int Level = 0;
};
VocabularyEntry ParseVocabularyLine(std::string_view line);
bool IsLowerAlpha(std::string_view text);
// Removes leading and trailing bytes of value 32 or less.
std::string_view TrimBlanks(std::string_view text);

}  // namespace wf
