// The whole program on the headless platform: the first title click builds the merged word
// file and starts a new game; closing saves it; the next start returns to the same state.
#include <cstring>

#include "game/stage_pools.h"
#include "shell/main_form.h"
#include "tests/common/synthetic_words.h"
#include "tests/game/game_test_support.h"

namespace wf::test {
namespace {

using Event = HeadlessPlatform::ScriptedEvent;

class ProgramStart : public HeadlessTest {
 protected:
  ProgramStart() {
    WriteBmp("dat/title.bmp", 4, 3, std::vector<std::uint8_t>(36, 90));
    WriteWordSources(".", SyntheticWords(), 9000);
  }

  // One program run: a title click at 1 s, the window closed at 2 s.
  int RunWithClickAndClose() {
    CurrentGame = GameData{};
    platform_.ClearRecordings();
    platform_.ClearTermination();
    platform_.SetTime(0);
    platform_.Queue({1000, Event::Kind::kMouseDown, MouseButton::kLeft, 300, 200});
    platform_.Queue({2000, Event::Kind::kClose});
    return RunProgram();
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& box : platform_.Messages()) texts.push_back(ToUtf8(box.text));
    return texts;
  }
};

TEST_F(ProgramStart, FirstClickBuildsTheWordsAndCloseSavesTheNewGame) {
  ASSERT_FALSE(std::filesystem::exists(HostPath(txt::kMergedFilePath)));
  EXPECT_EQ(RunWithClickAndClose(), 0);
  EXPECT_EQ(ReadFile(HostPath(txt::kMergedFilePath)), MergedFileText(SyntheticWords()));
  EXPECT_EQ(CurrentGame.ScreenState, Screen::kRangeSettings);
  EXPECT_EQ(CurrentGame.LevelFrom, 1);
  EXPECT_EQ(CurrentGame.LevelTo, 3);
  EXPECT_EQ(CurrentGame.Stage, 1);
  EXPECT_EQ(StagePools[24].Count, 187);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"セーブします。", "セーブしました。"}));
  const std::string first_save = ReadFile("save.dat");
  ASSERT_EQ(first_save.size(), 110102u);
  EXPECT_EQ(std::memcmp(first_save.data(), &CurrentGame, sizeof CurrentGame), 0);

  // The sources are no longer needed once the merged file exists.
  std::filesystem::remove_all(HostPath(Sj("dat\\北海道大学英語語彙表")));
  EXPECT_EQ(RunWithClickAndClose(), 0);
  EXPECT_EQ(CurrentGame.ScreenState, Screen::kRangeSettings);
  EXPECT_EQ(CurrentGame.LevelFrom, 1);
  EXPECT_EQ(CurrentGame.LevelTo, 3);
  EXPECT_EQ(CurrentGame.Stage, 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"セーブします。", "セーブしました。"}));
  EXPECT_TRUE(ReadFile("save.dat") == first_save);
}

TEST_F(ProgramStart, ABrokenWordSourceEndsTheProgramWithAFailureAndNoSave) {
  WriteFile(HostPath(txt::kAdditionalFilePath), "no tab here\r\n");
  EXPECT_NE(RunWithClickAndClose(), 0);
  ASSERT_EQ(platform_.Messages().size(), 1u);
  EXPECT_EQ(platform_.Messages()[0].caption, LoadErrorCaption(txt::kAdditionalFilePath));
  EXPECT_FALSE(std::filesystem::exists("save.dat"));
  EXPECT_FALSE(std::filesystem::exists(HostPath(txt::kMergedFilePath)));
}

}  // namespace
}  // namespace wf::test
