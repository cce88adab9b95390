// The shipped word data as the game itself takes it in: the merged file built from the three
// input files, then loaded into the 25 source stages.
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "game/merged_file_builder.h"
#include "game/merged_file_loader.h"
#include "game/word_tables.h"
#include "support/text_file.h"
#include "tests/common/test_support.h"
#include "tests/content/word_glosses.h"

namespace wf::test {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

class ShippedWords : public HeadlessTest {
 protected:
  // Copies the shipped input files into the working directory's dat and runs the game's build
  // of the merged file.
  void BuildFromShippedInputs() {
    const std::filesystem::path shipped = std::filesystem::path(WF_SOURCE_DIR) / "data" / "dat";
    std::filesystem::create_directories("dat");
    for (const char* input : {"北海道大学英語語彙表", "PrepTutorEJDIC10", "追加データ.txt"}) {
      std::filesystem::copy(shipped / input, std::filesystem::path("dat") / input,
                            std::filesystem::copy_options::recursive);
    }
    LoadReport report;
    ASSERT_TRUE(BuildMergedFile(Dictionaries_, report)) << ToUtf8(report.Message);
  }

  // Loads the merged file in the working directory's dat.
  void Load() {
    LoadReport report;
    ASSERT_TRUE(LoadMergedFile(Dictionaries_, report)) << ToUtf8(report.Message);
  }
};

TEST(WordGlosses, SplitAtCommasAndSlashesWithoutNotesOrWaveDashes) {
  const struct {
    const char* Meaning;
    std::vector<std::string> Glosses;
  } cases[] = {
      {"見る", {"見る"}},
      {"見える、会う、分かる", {"見える", "会う", "分かる"}},
      {"試合／ゲーム", {"試合", "ゲーム"}},
      {"（食事を）出す、仕える", {"出す", "仕える"}},
      {"〜の上に、～に", {"の上に", "に"}},
      {"子ども（くだけた語）、(kid)", {"子ども"}},
      {"、／", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Glosses(c.Meaning), c.Glosses) << c.Meaning;
  }
  const struct {
    const char* Meaning;
    std::set<std::string> Compounds;
  } kanji_cases[] = {
      {"理解する、分かる", {"理解"}},
      {"魅力的な、暴力", {"魅力", "暴力"}},
      {"持続可能性", {"持続", "続可", "可能"}},
      {"彼女、自身、曜日", {}},
      {"（重要な）点", {}},
      {"日々、人々", {"日々", "人々"}},
  };
  for (const auto& c : kanji_cases) {
    EXPECT_EQ(KanjiCompounds(c.Meaning), c.Compounds) << c.Meaning;
  }
  EXPECT_TRUE(IsKatakanaOnly("ロッカー"));
  EXPECT_TRUE(IsKatakanaOnly("ラム・ドリンク"));
  EXPECT_FALSE(IsKatakanaOnly("ラム酒"));
  EXPECT_FALSE(IsKatakanaOnly(""));
}

TEST_F(ShippedWords, BuildIntoAMergedFileWithEveryWordMatchedAndLoad) {
  BuildFromShippedInputs();
  std::ifstream merged("dat/Marged.txt", std::ios::binary);
  const std::string mismatch = Sj("★不一致");
  int lines = 0;
  std::string line;
  while (std::getline(merged, line)) {
    ++lines;
    EXPECT_EQ(line.find(mismatch), std::string::npos) << ToUtf8(line);
  }
  EXPECT_EQ(lines, 7454);

  Dictionaries_ = WordTables{};
  Load();
  for (int stage = 1; stage <= kSourceStageCount; ++stage) {
    EXPECT_EQ(Dictionaries_[stage - 1].Count, StageWordCount[stage - 1]) << stage;
  }
}

// The "word word" pairs of a list in content/words, '#' starting a comment.
std::set<std::pair<std::string, std::string>> WordPairs(std::string_view name) {
  std::ifstream in(std::filesystem::path(WF_SOURCE_DIR) / "content" / "words" / name);
  EXPECT_TRUE(in) << name;
  std::set<std::pair<std::string, std::string>> pairs;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line.substr(0, line.find('#')));
    std::string a, b;
    if (fields >> a >> b) pairs.emplace(std::min(a, b), std::max(a, b));
  }
  return pairs;
}

// The eight rows of a question are meanings of words of the question's source stage, and every
// row shows the whole meaning: no two words of one source stage may share a gloss anywhere in
// their rows, nor be a pair the generator's WordNet screening lists as synonyms (unless the
// reviewed list allows it).
TEST_F(ShippedWords, NoTwoWordsOfASourceStageAreTwoRightAnswers) {
  BuildFromShippedInputs();
  Load();
  const auto synonyms = WordPairs("synonym_pairs.txt");
  const auto allowed = WordPairs("allowed_pairs.txt");
  EXPECT_GT(synonyms.size(), 500u);
  int synonym_pairs_checked = 0;
  for (int stage = 1; stage <= kSourceStageCount; ++stage) {
    const SourceStageWords& words = Dictionaries_[stage - 1];
    std::map<std::string, std::string> word_of_gloss;
    std::set<std::string> in_stage;
    for (int n = 0; n < words.Count; ++n) {
      const std::string word = Lower(words.Words[n]);
      in_stage.insert(word);
      for (const std::string& gloss : Glosses(ToUtf8(words.Meanings[n]))) {
        const auto [it, first] = word_of_gloss.emplace(gloss, word);
        EXPECT_TRUE(first || it->second == word)
            << "stage " << stage << ": " << word << " and " << it->second << " both show " << gloss;
      }
    }
    for (const auto& pair : synonyms) {
      if (!in_stage.count(pair.first) || !in_stage.count(pair.second)) continue;
      ++synonym_pairs_checked;
      EXPECT_TRUE(allowed.count(pair))
          << "stage " << stage << ": synonyms " << pair.first << " and " << pair.second;
    }
  }
  EXPECT_GT(synonym_pairs_checked, 0) << "the synonym list names no word the game loads";
}

// Rows of one source stage that share a two-kanji compound may be near-synonyms (重要な and
// 重要性, 誤解する and 理解): the generator stops on any such pair nobody has read, and the read
// pairs that a player tells apart are listed with their reason.
TEST_F(ShippedWords, RowsOfASourceStageSharingKanjiAreReadPairs) {
  BuildFromShippedInputs();
  Load();
  const auto read = WordPairs("kanji_pairs.txt");
  int sharing_pairs = 0;
  for (int stage = 1; stage <= kSourceStageCount; ++stage) {
    const SourceStageWords& words = Dictionaries_[stage - 1];
    std::map<std::string, std::vector<std::string>> words_of_compound;
    for (int n = 0; n < words.Count; ++n) {
      for (const std::string& compound : KanjiCompounds(ToUtf8(words.Meanings[n]))) {
        words_of_compound[compound].push_back(Lower(words.Words[n]));
      }
    }
    std::set<std::pair<std::string, std::string>> sharing;
    for (const auto& [compound, sharers] : words_of_compound) {
      for (std::size_t i = 0; i < sharers.size(); ++i) {
        for (std::size_t j = i + 1; j < sharers.size(); ++j) {
          sharing.emplace(std::min(sharers[i], sharers[j]), std::max(sharers[i], sharers[j]));
        }
      }
    }
    for (const auto& pair : sharing) {
      ++sharing_pairs;
      EXPECT_TRUE(read.count(pair))
          << "stage " << stage << ": " << pair.first << " and " << pair.second << " share kanji";
    }
  }
  EXPECT_GT(sharing_pairs, 0) << "no two rows of a stage share kanji: the check reads nothing";
}

// Words always written with a capital (I, days, months, languages, countries), Mr, Ms, TV and
// o'clock reach the player as written, while the word files keep them in small letters and the
// merged file keeps the build's order.
TEST_F(ShippedWords, WordsWrittenWithACapitalLoadAsWritten) {
  BuildFromShippedInputs();
  Load();
  std::set<std::string> loaded;
  for (int stage = 1; stage <= kSourceStageCount; ++stage) {
    const SourceStageWords& words = Dictionaries_[stage - 1];
    for (int n = 0; n < words.Count; ++n) loaded.insert(words.Words[n]);
  }
  for (const char* written : {"I", "Japan", "Mr", "Ms", "TV", "o'clock", "Monday", "Sunday",
                              "January", "August", "December", "English", "Japanese", "Chinese",
                              "French", "American", "America", "China", "Christmas"}) {
    EXPECT_TRUE(loaded.count(written)) << written;
    if (Lower(written) != written) {
      EXPECT_FALSE(loaded.count(Lower(written))) << written;
    }
  }
  EXPECT_FALSE(loaded.count("oclock"));
  // "may" is the modal first and keeps its small letter.
  EXPECT_TRUE(loaded.count("may"));
  std::ifstream merged("dat/Marged.txt", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(merged)), std::istreambuf_iterator<char>());
  for (const char* stored : {"\tmonday\t", "\ti\t", "\toclock\t", "\ttv\t", "\tjapanese\t"}) {
    EXPECT_NE(text.find(stored), std::string::npos) << stored;
  }
}

}  // namespace
}  // namespace wf::test
