// wordfell-kit run as a program on fixture directories and save files.
#include <algorithm>
#include <cstring>

#include "game/game_data.h"
#include "support/save_file.h"
#include "tests/common/synthetic_words.h"
#include "tests/common/test_support.h"
#include "tests/tools/kit_run.h"

namespace wf::test {
namespace {

class WordfellKit : public ::testing::Test {
 protected:
  // Each test writes its own fixture files with relative paths.
  TempWorkDir Dir_;
};

TEST_F(WordfellKit, BuildsAndChecksTheMergedFile) {
  std::string additional;
  // An extra line in the additional file gives the word "aaaab" a meaning, in code page 932 with
  // CRLF like the other word files.
  ToCp932("aaaab\t追加\r\n", additional);
  auto words = SyntheticWords();
  WriteWordSources("words", words, 9000, additional);
  // Two words without a dictionary entry.
  std::string dictionary =
      ReadFile(std::filesystem::path("words") / HostPath(txt::kDictionaryFilePath));
  // Each dictionary line is word, tab, meaning, CRLF, so erasing that exact text removes the
  // entry. Of the three words removed, the inline comment below says one gets an additional
  // meaning.
  for (const int i : {0, 1, 5}) {
    const std::string line = words[static_cast<std::size_t>(i)].Word + "\t" +
                             words[static_cast<std::size_t>(i)].Meaning + "\r\n";
    dictionary.erase(dictionary.find(line), line.size());
  }
  WriteFile(std::filesystem::path("words") / HostPath(txt::kDictionaryFilePath), dictionary);

  const KitRun build = Kit("words build words");
  EXPECT_EQ(build.Status, 0) << build.Output;
  // The level 3 count, 2096, is the same figure the progress export selects for level 3.
  EXPECT_TRUE(Has(build, "7454 words")) << build.Output;
  EXPECT_TRUE(Has(build, "level 3: 2096 words")) << build.Output;
  EXPECT_TRUE(Has(build, "★不一致: 2")) << build.Output;  // the third got an additional meaning
  EXPECT_TRUE(
      std::filesystem::exists(std::filesystem::path("words") / HostPath(txt::kMergedFilePath)));

  const KitRun check = Kit("words check words");
  EXPECT_EQ(check.Status, 0) << check.Output;
  EXPECT_TRUE(Has(check, "stage 1 (level 1): 262 words")) << check.Output;
  EXPECT_TRUE(Has(check, "stage 25 (level 5): 319 words")) << check.Output;
  EXPECT_TRUE(Has(check, "total: 7454 words")) << check.Output;
}

// Word files saved as UTF-8 would show garbled: the check names each such line, and warns of
// meanings longer than a question row shows, before the game's load refuses the first.
TEST_F(WordfellKit, WordsCheckReportsTextThatIsNotCodePage932AndOverlongMeanings) {
  auto words = SyntheticWords();
  const std::string utf8 = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86";  // "あいう" in UTF-8
  words[3].Meaning = utf8;
  // 300 bytes is longer than a question row shows, but it only draws a warning.
  words[10].Meaning = std::string(300, 'x');
  WriteMergedFile("words", words);
  WriteFile(std::filesystem::path("words") / HostPath(txt::kAdditionalFilePath),
            "# ok\r\nabc\t" + utf8 + "\r\n");
  const KitRun check = Kit("words check words");
  EXPECT_EQ(check.Status, 1) << check.Output;
  EXPECT_TRUE(Has(check, "words/dat/Marged.txt:4: not code page 932 text")) << check.Output;
  EXPECT_TRUE(Has(check, "words/dat/追加データ.txt:2: not code page 932 text")) << check.Output;
  EXPECT_FALSE(Has(check, "追加データ.txt:1:")) << check.Output;
  EXPECT_TRUE(Has(check, "words/dat/Marged.txt:11: warning: the meaning has 300 bytes"))
      << check.Output;
  EXPECT_TRUE(Has(check, "行：4")) << check.Output;
  // When a line is not code page 932, the per-stage summary and total are not printed.
  EXPECT_FALSE(Has(check, "total:")) << check.Output;

  words[3].Meaning = "ok";
  WriteMergedFile("words", words);
  WriteFile(std::filesystem::path("words") / HostPath(txt::kAdditionalFilePath), "# ok\r\n");
  const KitRun warned = Kit("words check words");
  EXPECT_EQ(warned.Status, 0) << warned.Output;
  EXPECT_TRUE(Has(warned, "words/dat/Marged.txt:11: warning: the meaning has 300 bytes"))
      << warned.Output;
  // 27 lines: one per stage for 25 stages, the total and the warning.
  EXPECT_EQ(std::count(warned.Output.begin(), warned.Output.end(), '\n'), 25 + 1 + 1)
      << warned.Output;
}

TEST_F(WordfellKit, FatalWordErrorsExitOneWithCaptionAndMessage) {
  // A line in the additional file that does not parse is fatal. The message repeats the game's
  // caption and text, and the line itself follows.
  WriteWordSources("words", SyntheticWords(), 8000, "broken line\r\n");
  const KitRun build = Kit("words build words");
  EXPECT_EQ(build.Status, 1);
  EXPECT_TRUE(
      Has(build,
          "words/dat/追加データ.txt読み込みエラー: 不正な記述のためアプリケーションを終了します。"))
      << build.Output;
  EXPECT_TRUE(Has(build, "broken line")) << build.Output;

  auto fewer = SyntheticWords();
  // With one word fewer, level 5 no longer has enough words, and the message is followed by the
  // level.
  fewer.pop_back();
  WriteMergedFile("words", fewer);
  const KitRun check = Kit("words check words");
  EXPECT_EQ(check.Status, 1);
  EXPECT_TRUE(Has(
      check, "読み込みエラー: 単語の数が少な過ぎるためアプリケーションを終了します。\nレベル：5"))
      << check.Output;

  std::filesystem::create_directory("empty");
  const KitRun missing = Kit("words check empty");
  EXPECT_EQ(missing.Status, 1);
  EXPECT_TRUE(Has(missing, "empty/dat/Marged.txt読み込みエラー: ファイルが読み込めませんでした。"))
      << missing.Output;
  EXPECT_TRUE(Has(missing, "wordfell-kit words build empty builds it from the word sources."))
      << missing.Output;
  // The kit points to "words build" instead of repeating the game's advice to delete the file.
  EXPECT_FALSE(Has(missing, "削除")) << "the game's advice to delete the file and start again";
}

TEST_F(WordfellKit, ShowsAndChecksSaves) {
  auto data = std::make_unique<GameData>();
  // A question screen whose fields are all consistent, so that check passes and show prints every
  // line below.
  SetScreen(*data, Screen::kQuestion);
  data->Stage = 26;
  data->LevelFrom = 2;
  data->LevelTo = 4;
  data->HP = 2;
  data->PoolCount = 2;
  data->PoolWord[0] = 5;
  data->PoolStage[0] = 4;
  data->PoolWord[1] = 7;
  data->PoolStage[1] = 4;
  data->QuestionIndex = 2;
  data->QuestionStage = 4;
  data->CorrectChoice = 3;
  for (int k = 0; k < 8; ++k) data->Choices[k] = k + 5;
  data->Stages[2].Cleared = 1;
  // Pool words are 1-based: word 5 of stage 4 is Stages[3].WordLife[4].
  data->Stages[3].WordLife[4] = 2;  // the pool's words are alive
  data->Stages[3].WordLife[6] = 1;
  ASSERT_EQ(SaveFile::SaveDataTo("good.dat", data.get(), kGameDataSizeVer3), txt::kSuccess);

  const KitRun show = Kit("save show good.dat");
  EXPECT_EQ(show.Status, 0) << show.Output;
  for (const char* line :
       {"version: Ver3", "ScreenState: 4 question", "Stage: 26", "Levels: 2..4", "HP: 2",
        "QuestionIndex: 2", "CorrectChoice: 3", "Choices: 5 6 7 8 9 10 11 12",
        "Pool: 2 entries\n  4:5 4:7", "Cleared stages: 3\n", "fields: all usable"}) {
    EXPECT_TRUE(Has(show, line)) << line << "\n" << show.Output;
  }
  EXPECT_EQ(Kit("save check good.dat").Status, 0);

  data->CorrectChoice = 9;
  ASSERT_EQ(SaveFile::SaveDataTo("impossible.dat", data.get(), kGameDataSizeVer3), txt::kSuccess);
  // CorrectChoice 9 is written without complaint, but check fails with the reader's error and
  // names the field and its range 1..8.
  const KitRun impossible = Kit("save check impossible.dat");
  EXPECT_EQ(impossible.Status, 1);
  EXPECT_TRUE(Has(impossible, "【エラー】不正なデータ")) << impossible.Output;
  EXPECT_TRUE(Has(impossible, "CorrectChoice 9 is outside 1..8")) << impossible.Output;
  EXPECT_TRUE(Has(Kit("save show impossible.dat"), "fields: impossible: CorrectChoice 9"));

  // The same impossible field at the Ver2 size is reported as a Ver2 save.
  ASSERT_EQ(SaveFile::SaveDataTo("old_impossible.dat", data.get(), kGameDataSizeVer2),
            txt::kSuccess);
  const KitRun old_impossible = Kit("save check old_impossible.dat");
  EXPECT_EQ(old_impossible.Status, 1);
  EXPECT_TRUE(Has(old_impossible, "Ver2 save with an impossible field: CorrectChoice 9"))
      << old_impossible.Output;

  data->CorrectChoice = 3;
  ASSERT_EQ(SaveFile::SaveDataTo("old.dat", data.get(), kGameDataSizeVer2), txt::kSuccess);
  const KitRun old = Kit("save show old.dat");
  EXPECT_EQ(old.Status, 0);
  EXPECT_TRUE(Has(old, "version: Ver2")) << old.Output;
  // The record holds levels 2..4, but a Ver2 save is shown with the whole range 1..5.
  EXPECT_TRUE(Has(old, "Levels: 1..5")) << old.Output;
  // The game converts a valid Ver2 save, so the check passes it and says so.
  const KitRun old_check = Kit("save check old.dat");
  EXPECT_EQ(old_check.Status, 0) << old_check.Output;
  EXPECT_TRUE(Has(old_check, "loadable Ver2 save: the game converts it")) << old_check.Output;

  WriteFile("short.dat", "tiny");
  // A four-byte file is too short to load and gets the loader's failure message.
  const KitRun short_file = Kit("save check short.dat");
  EXPECT_EQ(short_file.Status, 1);
  EXPECT_TRUE(Has(short_file, "【エラー】ロード失敗")) << short_file.Output;
  EXPECT_EQ(Kit("save show short.dat").Status, 1);
  EXPECT_EQ(Kit("save check missing.dat").Status, 1);
}

TEST_F(WordfellKit, InvalidArgumentsPrintUsage) {
  for (const char* arguments :
       {"", "words", "words build", "save peek x", "words build a b", "words check no-such-dir"}) {
    const KitRun run = Kit(arguments);
    EXPECT_EQ(run.Status, 2) << arguments;
    EXPECT_TRUE(Has(run, "usage:")) << arguments;
  }
}

TEST_F(WordfellKit, AnswersHelpAndVersion) {
  const KitRun help = Kit("--help");
  EXPECT_EQ(help.Status, 0);
  EXPECT_TRUE(Has(help, "Usage: wordfell-kit COMMAND ARGUMENT...")) << help.Output;
  EXPECT_TRUE(Has(help, "  words build DIR")) << help.Output;
  const KitRun version = Kit("--version");
  EXPECT_EQ(version.Status, 0);
  // WF_VERSION and WF_KIT_PATH are given to the tests as compile definitions.
  EXPECT_TRUE(Has(version, std::string("wordfell-kit (Wordfell) ") + WF_VERSION)) << version.Output;
}

}  // namespace
}  // namespace wf::test
