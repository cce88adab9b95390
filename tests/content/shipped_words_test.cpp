// The shipped word data as the game itself takes it in: the merged file built from the three
// input files, then loaded into the 25 source stages.
#include <fstream>
#include <map>
#include <string_view>
#include <vector>

#include "game/merged_file_builder.h"
#include "game/merged_file_loader.h"
#include "game/word_tables.h"
#include "support/string_helpers.h"
#include "support/text_file.h"
#include "tests/common/test_support.h"

namespace wf::test {
namespace {

// The part of a meaning before its first "、" or "／", split on character boundaries. A
// question shows eight meanings of one source stage; two that begin alike read as two right
// answers.
std::string FirstGloss(std::string_view meaning) {
  std::vector<std::string_view> parts;
  for (const std::string& separator : {Sj("、"), Sj("／")}) {
    StringHelpers::SplitViews(meaning, separator, parts);
    meaning = parts.empty() ? meaning : parts[0];
  }
  return std::string(meaning);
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
    ASSERT_TRUE(BuildMergedFile(Dictionaries, report)) << ToUtf8(report.Message);
  }

  // Loads the merged file in the working directory's dat.
  void Load() {
    LoadReport report;
    ASSERT_TRUE(LoadMergedFile(Dictionaries, report)) << ToUtf8(report.Message);
  }
};

TEST(FirstGloss, EndsAtTheFirstCommaOrSlashOnACharacterBoundary) {
  const struct {
    const char* meaning;
    const char* first;
  } cases[] = {
      {"見る", "見る"},
      {"見える、会う、分かる", "見える"},
      {"試合／ゲーム", "試合"},
      {"〜の間に／一方、間", "〜の間に"},
      // "＝" ends in byte 0x81 and "A" is 0x41: together they hold the bytes of "、".
      {"＝A、b", "＝A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstGloss(Sj(c.meaning)), Sj(c.first)) << c.meaning;
  }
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

  Dictionaries = WordTables{};
  Load();
  for (int stage = 1; stage <= kSourceStageCount; ++stage) {
    EXPECT_EQ(Dictionaries[stage - 1].Count, StageWordCount[stage - 1]) << stage;
  }
}

// The eight rows of a question are meanings of words of the question's source stage, so no two
// words of one source stage may begin their meanings alike.
TEST_F(ShippedWords, NoTwoWordsOfASourceStageShareTheirFirstGloss) {
  BuildFromShippedInputs();
  Load();
  for (int stage = 1; stage <= kSourceStageCount; ++stage) {
    const Dictionary& words = Dictionaries[stage - 1];
    std::map<std::string, std::string> word_of_gloss;
    for (int n = 0; n < words.Count; ++n) {
      const auto [it, first] = word_of_gloss.emplace(FirstGloss(words.Meanings[n]), words.Words[n]);
      EXPECT_TRUE(first) << "stage " << stage << ": " << words.Words[n] << " and " << it->second
                         << " both begin with " << ToUtf8(it->first);
    }
  }
}

}  // namespace
}  // namespace wf::test
