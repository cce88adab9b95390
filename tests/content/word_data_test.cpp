// The shipped word input files, read as they lie in data/dat: the vocabulary list, the
// English-Japanese dictionary and the additional meanings. The game builds its merged word file
// from them once; these checks catch what would make that build drop a word, join two meanings,
// show a broken meaning or fail to load.
#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "tests/common/test_support.h"
#include "tests/content/word_glosses.h"

namespace wf::test {
namespace {

constexpr std::array<int, 5> kLevelSizes = {786, 1778, 2096, 1520, 1274};
constexpr std::size_t kMaxMeaningBytes = 40;
constexpr std::size_t kDictionaryMaxLines = 48001;
constexpr std::size_t kAdditionalMaxLines = 1000;

const std::filesystem::path& DataDir() {
  static const std::filesystem::path dir = std::filesystem::path(WF_SOURCE_DIR) / "data" / "dat";
  return dir;
}

// Splits a file into its lines; every line must end with CR LF (no bare LF or CR, nothing
// after the last line end).
std::vector<std::string> CrLfLines(const std::filesystem::path& path) {
  const std::string bytes = ReadFile(path);
  EXPECT_FALSE(bytes.empty()) << path;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << path << ": text after the last CR LF";
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << path << ": stray line break";
  }
  return lines;
}

bool IsWord(std::string_view word) {
  return !word.empty() && word.size() <= 20 &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Valid code page 932: converts to UTF-8 and back to the very same bytes.
bool IsCp932(std::string_view text) {
  std::string back;
  return ToCp932(ToUtf8(text), back) && back == text;
}

// "word<TAB>meaning" lines of the dictionary or the additional data, keyed by word.
struct TabFile {
  std::vector<std::string> Lines;
  std::map<std::string, std::string> Meanings;
};

TabFile ReadTabFile(const std::filesystem::path& path) {
  TabFile file;
  file.Lines = CrLfLines(path);
  for (const std::string& line : file.Lines) {
    if (std::count(line.begin(), line.end(), '\t') != 1) {
      ADD_FAILURE() << path << ": not exactly one TAB: " << ToUtf8(line);
      continue;
    }
    const std::size_t tab = line.find('\t');
    const std::string word = line.substr(0, tab);
    EXPECT_TRUE(IsWord(word)) << path << ": headword " << ToUtf8(word);
    EXPECT_TRUE(file.Meanings.emplace(word, line.substr(tab + 1)).second)
        << path << ": headword given twice (the game would join or replace the meanings): " << word;
  }
  return file;
}

struct Vocabulary {
  std::vector<std::string> Words;  // in file order
  std::vector<int> Levels;         // level of each word, 1..5
  std::array<int, 5> PerLevel{};
};

Vocabulary ReadVocabulary() {
  Vocabulary vocabulary;
  for (const std::string& line : CrLfLines(DataDir() / "北海道大学英語語彙表" / "hu0001.txt")) {
    const bool level_prefix =
        line.size() >= 2 && line[0] >= '1' && line[0] <= '5' && line[1] == ' ';
    if (!level_prefix || line.size() > 22 || !IsWord(std::string_view(line).substr(2))) {
      ADD_FAILURE() << "vocabulary line not \"L word\": " << ToUtf8(line);
      continue;
    }
    ++vocabulary.PerLevel[line[0] - '1'];
    vocabulary.Words.push_back(line.substr(2));
    vocabulary.Levels.push_back(line[0] - '0');
  }
  return vocabulary;
}

// The entries of one of the generator's hand-written lists in content/words: the fields of each
// line, with '#' comments and empty lines left out.
std::vector<std::vector<std::string>> ListEntries(std::string_view name) {
  const std::filesystem::path path =
      std::filesystem::path(WF_SOURCE_DIR) / "content" / "words" / name;
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::vector<std::vector<std::string>> entries;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line.substr(0, line.find('#')));
    std::vector<std::string> entry;
    for (std::string field; fields >> field;) entry.push_back(field);
    if (!entry.empty()) entries.push_back(entry);
  }
  EXPECT_FALSE(entries.empty()) << path;
  return entries;
}

class WordData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Vocabulary_ = new Vocabulary(ReadVocabulary());
    Dictionary_ = new TabFile(ReadTabFile(DataDir() / "PrepTutorEJDIC10" / "PrepTutorEJDIC.txt"));
    Additional_ = new TabFile(ReadTabFile(DataDir() / "追加データ.txt"));
  }
  static void TearDownTestSuite() {
    delete Vocabulary_;
    delete Dictionary_;
    delete Additional_;
  }

  static void ExpectShortCp932Meanings(const TabFile& file, std::string_view name) {
    for (const auto& [word, meaning] : file.Meanings) {
      EXPECT_FALSE(meaning.empty()) << name << ": no meaning for " << word;
      EXPECT_NE(meaning.front(), ' ') << name << ": " << word;
      EXPECT_TRUE(IsCp932(meaning)) << name << ": meaning of " << word << " is not CP932";
      EXPECT_LE(meaning.size(), kMaxMeaningBytes) << name << ": " << word << " " << ToUtf8(meaning);
    }
  }

  // The meaning the game gives a word: the additional data's, else the dictionary's.
  static std::string MeaningOf(const std::string& word) {
    const auto additional = Additional_->Meanings.find(word);
    if (additional != Additional_->Meanings.end()) return additional->second;
    const auto dictionary = Dictionary_->Meanings.find(word);
    return dictionary != Dictionary_->Meanings.end() ? dictionary->second : std::string();
  }

  // The level of a vocabulary word, 0 for a word not in the vocabulary.
  static int LevelOf(const std::string& word) {
    const auto it = std::find(Vocabulary_->Words.begin(), Vocabulary_->Words.end(), word);
    return it == Vocabulary_->Words.end() ? 0
                                          : Vocabulary_->Levels[it - Vocabulary_->Words.begin()];
  }

  static Vocabulary* Vocabulary_;
  static TabFile* Dictionary_;
  static TabFile* Additional_;
};

Vocabulary* WordData::Vocabulary_ = nullptr;
TabFile* WordData::Dictionary_ = nullptr;
TabFile* WordData::Additional_ = nullptr;

// The checks below rely on these two helpers rejecting what they should.
TEST(WordDataHelpers, RecogniseWordsAndCp932Text) {
  for (const char* good : {"a", "zoom", "abcdefghijklmnopqrst"}) EXPECT_TRUE(IsWord(good)) << good;
  for (const char* bad : {"", "Dog", "ice cream", "x-ray", "don't", "abcdefghijklmnopqrstu"}) {
    EXPECT_FALSE(IsWord(bad)) << bad;
  }
  EXPECT_TRUE(IsCp932(Sj("犬、〜の上に")));
  for (std::string_view bad :
       {std::string_view("\x81"), std::string_view("\x82\x20"), std::string_view("\x85\x40")}) {
    EXPECT_FALSE(IsCp932(bad)) << ToUtf8(bad);
  }
}

TEST_F(WordData, VocabularyHasTheLevelSizesAndNoDuplicate) {
  EXPECT_EQ(Vocabulary_->PerLevel, kLevelSizes);
  std::set<std::string> seen;
  for (const std::string& word : Vocabulary_->Words) {
    EXPECT_TRUE(seen.insert(word).second) << "listed twice: " << word;
  }
  EXPECT_EQ(seen.size(), 7454u);
}

TEST_F(WordData, DictionaryMeaningsAreShortCp932Text) {
  EXPECT_LE(Dictionary_->Lines.size(), kDictionaryMaxLines);
  EXPECT_EQ(Dictionary_->Meanings.size(), Dictionary_->Lines.size());
  ExpectShortCp932Meanings(*Dictionary_, "dictionary");
}

TEST_F(WordData, AdditionalMeaningsAreShortCp932Text) {
  EXPECT_LE(Additional_->Lines.size(), kAdditionalMaxLines);
  EXPECT_EQ(Additional_->Meanings.size(), Additional_->Lines.size());
  ExpectShortCp932Meanings(*Additional_, "additional data");
}

TEST_F(WordData, EveryWordHasAMeaningAndSortsBeforeTheLastHeadword) {
  for (const std::string& word : Vocabulary_->Words) {
    EXPECT_TRUE(Dictionary_->Meanings.count(word) || Additional_->Meanings.count(word))
        << "no meaning for " << word;
  }
  ASSERT_FALSE(Dictionary_->Meanings.empty());
  ASSERT_FALSE(Vocabulary_->Words.empty());
  // Headwords and words are plain a-z, so std::string order is the game's byte order.
  const std::string& last_headword = Dictionary_->Meanings.rbegin()->first;
  const std::string& last_word =
      *std::max_element(Vocabulary_->Words.begin(), Vocabulary_->Words.end());
  EXPECT_LE(last_word, last_headword) << "words after the last headword would be dropped";
}

// A question offers meanings of words of one stage, and a stage holds words of one level: two
// words of a level with the very same meaning could make the right answer appear twice.
TEST_F(WordData, NoTwoWordsOfALevelShareTheirMeaning) {
  std::map<std::pair<int, std::string>, std::string> first_word;
  for (std::size_t i = 0; i < Vocabulary_->Words.size(); ++i) {
    const std::string& word = Vocabulary_->Words[i];
    const std::string meaning = MeaningOf(word);
    if (meaning.empty()) continue;  // reported by the coverage check
    const auto [it, inserted] =
        first_word.emplace(std::make_pair(Vocabulary_->Levels[i], meaning), word);
    EXPECT_TRUE(inserted) << word << " and " << it->second << " share " << ToUtf8(meaning);
  }
}

// The source lists stand at exactly their level: the school words of core_words.txt at levels 1
// and 2 (junior-high and senior-high), the exam words of exam_words.txt at levels 3 to 5. Both
// are "LEVEL word ..." lines.
TEST_F(WordData, EveryListedWordStandsAtItsLevel) {
  for (const auto& [list, least] : {std::pair{"core_words.txt", 1000}, {"exam_words.txt", 1500}}) {
    int checked = 0;
    for (const auto& entry : ListEntries(list)) {
      ASSERT_GE(entry.size(), 2u) << list << ": " << entry[0];
      for (std::size_t i = 1; i < entry.size(); ++i) {
        EXPECT_EQ(LevelOf(entry[i]), std::stoi(entry[0])) << list << ": " << entry[i];
        ++checked;
      }
    }
    EXPECT_GT(checked, least) << list;
  }
}

// The textbook words of the first lessons stand at level 1 (I is a one-letter word; o'clock is
// written without its apostrophe in the word files).
TEST_F(WordData, TheFirstLessonsWordsStandAtLevelOne) {
  for (const char* word :
       {"i", "japan", "mr", "ms", "tv", "oclock", "cannot", "monday", "january", "english"}) {
    EXPECT_EQ(LevelOf(word), 1) << word;
  }
}

// A meaning that is only the katakana of the word's sound (locker: ロッカー) asks nothing of a
// player who can read the word aloud: none at levels 3 to 5.
TEST_F(WordData, NoMeaningAtTheUpperLevelsIsOnlyKatakana) {
  int checked = 0;
  for (std::size_t i = 0; i < Vocabulary_->Words.size(); ++i) {
    if (Vocabulary_->Levels[i] < 3) continue;
    const std::vector<std::string> glosses = Glosses(ToUtf8(MeaningOf(Vocabulary_->Words[i])));
    EXPECT_FALSE(!glosses.empty() && std::all_of(glosses.begin(), glosses.end(), IsKatakanaOnly))
        << Vocabulary_->Words[i] << " " << ToUtf8(MeaningOf(Vocabulary_->Words[i]));
    ++checked;
  }
  EXPECT_EQ(checked, 2096 + 1520 + 1274);
}

// Suitability of what a row shows: no sexual act or sex work below level 5, and none of the
// wordings Japanese schools and media avoid at any level.
TEST_F(WordData, MeaningsShowNoSexualActBelowLevelFiveAndNoAvoidedWording) {
  const struct {
    const char* Text;
    int Lowest;  // the lowest level a meaning holding it may stand at; 6 for never
  } rules[] = {
      {"性交", 5},   {"性行為", 5}, {"売春", 5},   {"娼婦", 5}, {"買春", 5}, {"口のきけない", 6},
      {"小人", 6},   {"気違い", 6}, {"気狂い", 6}, {"狂人", 6}, {"白痴", 6}, {"めくら", 6},
      {"つんぼ", 6}, {"片輪", 6},   {"不具者", 6}, {"土人", 6}, {"乞食", 6},
  };
  for (std::size_t i = 0; i < Vocabulary_->Words.size(); ++i) {
    const std::string meaning = ToUtf8(MeaningOf(Vocabulary_->Words[i]));
    for (const auto& rule : rules) {
      if (meaning.find(rule.Text) != std::string::npos) {
        EXPECT_GE(Vocabulary_->Levels[i], rule.Lowest)
            << Vocabulary_->Words[i] << " " << meaning << " (" << rule.Text << ")";
      }
    }
  }
}

// blocklist.txt: "LEVEL word ..." families, LEVEL "-" for never or the lowest level allowed; a
// word ending in "*" stands for every word beginning with it.
TEST_F(WordData, NoBlockedWordStandsBelowItsLowestLevel) {
  for (const auto& entry : ListEntries("blocklist.txt")) {
    ASSERT_GE(entry.size(), 2u) << entry[0];
    ASSERT_TRUE(entry[0] == "-" ||
                (entry[0].size() == 1 && entry[0][0] >= '2' && entry[0][0] <= '5'))
        << entry[0];
    const int lowest = entry[0] == "-" ? 6 : entry[0][0] - '0';
    for (std::size_t i = 1; i < entry.size(); ++i) {
      const std::string& member = entry[i];
      const bool stem = member.back() == '*';
      const std::string_view prefix(member.data(), member.size() - (stem ? 1 : 0));
      for (std::size_t w = 0; w < Vocabulary_->Words.size(); ++w) {
        const std::string& word = Vocabulary_->Words[w];
        if (stem ? word.starts_with(prefix) : word == member) {
          EXPECT_GE(Vocabulary_->Levels[w], lowest) << word << " (family of " << entry[1] << ")";
        }
      }
    }
  }
}

// fold_table.txt: "form word [rare]". A form that counts for itself is a word of its own and
// stands in the vocabulary unless it is too rare; a form that counts for another word is left
// out, and that word stands in.
TEST_F(WordData, FormsFoldAsTheFoldTableSays) {
  for (const auto& entry : ListEntries("fold_table.txt")) {
    ASSERT_GE(entry.size(), 2u) << entry[0];
    const std::string& form = entry[0];
    const std::string& word = entry[1];
    const bool rare = entry.size() == 3 && entry[2] == "rare";
    if (form == word) {
      EXPECT_TRUE(rare || LevelOf(form) != 0) << form << " is a word of its own";
    } else {
      EXPECT_EQ(LevelOf(form), 0) << form << " should count for " << word;
      EXPECT_NE(LevelOf(word), 0) << word;
    }
  }
}

}  // namespace
}  // namespace wf::test
