// The whole program on the headless platform: the first title click builds the merged word
// file and starts a new game; closing saves it; the next start returns to the same state.
#include <cstring>
#include <memory>

#include "game/saving.h"
#include "support/save_file.h"
#include "tests/common/synthetic_words.h"
#include "tests/game/game_test_support.h"

namespace wf::test {
namespace {

using Event = HeadlessPlatform::ScriptedEvent;

class ProgramStart : public ProgramRunTest {
 protected:
  ProgramStart() {
    WriteTitlePicture(".");
    WriteWordSources(".", SyntheticWords(), 9000);
  }

  // One program run from main's loop: a title click at 1 s, the window closed at 2 s.
  int RunWithClickAndClose() {
    Platform_.ClearRecordings();
    Platform_.ClearTermination();
    Platform_.SetTime(0);
    Platform_.Queue({1000, Event::Kind::kMouseDown, MouseButton::kLeft, 300, 200});
    Platform_.Queue({2000, Event::Kind::kClose});
    return RunProgram();
  }

  // The record the run saved.
  static std::unique_ptr<GameData> SavedRecord() {
    auto record = std::make_unique<GameData>();
    EXPECT_EQ(SaveFile::LoadData(record.get(), sizeof(GameData)), txt::kSuccess);
    return record;
  }
};

TEST_F(ProgramStart, FirstClickBuildsTheWordsAndCloseSavesTheNewGame) {
  ASSERT_FALSE(std::filesystem::exists(HostPath(txt::kMergedFilePath)));
  EXPECT_EQ(RunWithClickAndClose(), 0);
  EXPECT_EQ(ReadFile(HostPath(txt::kMergedFilePath)), MergedFileText(SyntheticWords()));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"セーブします。", "セーブしました。"}));
  const std::string first_save = ReadFile("save.dat");
  ASSERT_EQ(first_save.size(), 110102u);
  const auto saved = SavedRecord();
  auto new_game = std::make_unique<GameData>();
  NewGame(*new_game);
  EXPECT_EQ(std::memcmp(saved.get(), new_game.get(), sizeof(GameData)), 0)
      << "a new game on the range settings, levels 1..3, stage 1";

  // The sources are no longer needed once the merged file exists.
  std::filesystem::remove_all(HostPath(Sj("dat\\北海道大学英語語彙表")));
  EXPECT_EQ(RunWithClickAndClose(), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"セーブします。", "セーブしました。"}));
  EXPECT_TRUE(ReadFile("save.dat") == first_save);
}

TEST_F(ProgramStart, ABrokenWordSourceEndsTheProgramWithAFailureAndNoSave) {
  WriteFile(HostPath(txt::kAdditionalFilePath), "no tab here\r\n");
  EXPECT_NE(RunWithClickAndClose(), 0);
  ASSERT_EQ(Platform_.Messages().size(), 1u);
  EXPECT_EQ(Platform_.Messages()[0].Caption, LoadErrorCaption(txt::kAdditionalFilePath));
  EXPECT_FALSE(std::filesystem::exists("save.dat"));
  EXPECT_FALSE(std::filesystem::exists(HostPath(txt::kMergedFilePath)));
}

}  // namespace
}  // namespace wf::test
