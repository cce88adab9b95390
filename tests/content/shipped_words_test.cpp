// The shipped word data as the game itself takes it in: the merged file built from the three
// input files, then loaded into the 25 source stages.
#include <fstream>

#include "game/merged_file_builder.h"
#include "game/merged_file_loader.h"
#include "game/word_tables.h"
#include "support/text_file.h"
#include "tests/common/test_support.h"

namespace wf::test {
namespace {

class ShippedWords : public HeadlessTest {};

TEST_F(ShippedWords, BuildIntoAMergedFileWithEveryWordMatchedAndLoad) {
  const std::filesystem::path shipped = std::filesystem::path(WF_SOURCE_DIR) / "data" / "dat";
  std::filesystem::create_directories("dat");
  for (const char* input : {"北海道大学英語語彙表", "PrepTutorEJDIC10", "追加データ.txt"}) {
    std::filesystem::copy(shipped / input, std::filesystem::path("dat") / input,
                          std::filesystem::copy_options::recursive);
  }
  LoadAborted = false;
  BuildMergedFile();
  ASSERT_FALSE(LoadAborted) << (platform_.Messages().empty()
                                    ? ""
                                    : ToUtf8(platform_.Messages()[0].text));

  std::ifstream merged("dat/Marged.txt", std::ios::binary);
  const std::string mismatch = Sj("★不一致");
  int lines = 0;
  std::string line;
  while (std::getline(merged, line)) {
    ++lines;
    EXPECT_EQ(line.find(mismatch), std::string::npos) << ToUtf8(line);
  }
  EXPECT_EQ(lines, 7454);

  LoadMergedFile();
  ASSERT_FALSE(LoadAborted) << (platform_.Messages().empty()
                                    ? ""
                                    : ToUtf8(platform_.Messages()[0].text));
  for (int stage = 1; stage <= kSourceStageCount; ++stage) {
    EXPECT_EQ(Dictionaries[stage - 1].Count, StageWordCount[stage - 1]) << stage;
  }
  EXPECT_TRUE(platform_.Messages().empty());
}

}  // namespace
}  // namespace wf::test
