// The whole program from start to end on the headless platform.
#include "game/game_data.h"
#include "shell/main_form.h"
#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

class Program : public HeadlessTest {};

TEST_F(Program, RunsTheTitleUntilTheWindowClosesAndEndsCleanly) {
  WriteBmp("dat/title.bmp", 2, 2, std::vector<std::uint8_t>(12, 200));
  platform_.Queue({1000, HeadlessPlatform::ScriptedEvent::Kind::kClose});
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_GE(platform_.Milliseconds(), 1000u);
  EXPECT_EQ(platform_.Caption(), txt::kAppTitle);
  EXPECT_TRUE(platform_.Messages().empty());
  EXPECT_FALSE(std::filesystem::exists("save.dat"));
  ASSERT_FALSE(platform_.Sounds().empty());
  EXPECT_TRUE(platform_.Sounds().front().path.empty()) << "sound is stopped at start-up";
  EXPECT_TRUE(platform_.Sounds().back().path.empty()) << "and at the end";
}

TEST_F(Program, AMissingOrBrokenTitlePictureEndsWithAMessageAndAFailureStatus) {
  for (const bool present : {false, true}) {
    platform_.ClearRecordings();
    if (present) WriteFile("dat/title.bmp", "BM broken");
    EXPECT_EQ(RunProgram(), 1);
    ASSERT_EQ(platform_.Messages().size(), 1u);
    const auto& box = platform_.Messages()[0];
    EXPECT_EQ(box.caption, txt::kPictureErrorCaption);
    EXPECT_NE(box.text.find("dat/title.bmp"), std::string::npos) << ToUtf8(box.text);
    EXPECT_NE(box.text.find(txt::kPictureErrorEnd), std::string::npos);
  }
}

}  // namespace
}  // namespace wf::test
