// wordfell-kit save report and save export run as a program on a save with known progress and
// the synthetic words: the figures, the page parsed by a real XML parser, the export read
// back, and the errors with their exit statuses.
#include <cstring>
#include <memory>

#include "game/game_data.h"
#include "support/save_file.h"
#include "tests/common/progress_fixture.h"
#include "tests/common/synthetic_words.h"
#include "tests/common/test_support.h"
#include "tests/tools/kit_run.h"

namespace wf::test {
namespace {

// The quotes, ampersand and angle bracket force the report to escape this meaning for XML and the
// export to quote it. It replaces the meaning of the word at kHardestSyntheticIndex[0].
constexpr const char* kQuotedMeaning = "意味\"20\"&<b>";  // the meaning of the hardest word

// Only lines ended by '\n' are kept: "a\nb" gives {"a"}, and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// One line of the export as a flash-card import reads it: tab-separated fields, a field in
// double quotes with its quotes doubled.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = line.find('\t', start);
    // With no tab left, `end` is npos and substr takes the rest of the line as the last field.
    std::string field = line.substr(start, end == std::string::npos ? end : end - start);
    // A field counts as quoted only if it has at least two characters and both ends are '"'; a
    // lone '"' stays as it is.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
      std::string unquoted;
      // Inside the quotes, a '"' is kept once and the character after it is skipped. So "a""b"
      // reads back as a"b.
      for (std::size_t i = 1; i + 1 < field.size(); ++i) {
        unquoted += field[i];
        if (field[i] == '"') ++i;
      }
      field = unquoted;
    }
    fields.push_back(field);
    if (end == std::string::npos) return fields;
    start = end + 1;
  }
}

// Each test gets a temporary directory holding "words", a merged word file of the synthetic words,
// and good.dat, a Ver3 save with the fixture's progress. Members are constructed before the
// constructor body, so Dir_ exists before any file is written.
class ProgressKit : public ::testing::Test {
 protected:
  ProgressKit() {
    auto words = SyntheticWords();
    // The word files hold code page 932 bytes, so the UTF-8 meaning is converted before it is
    // written; the conversion is expected to succeed.
    EXPECT_TRUE(ToCp932(kQuotedMeaning,
                        words[static_cast<std::size_t>(kHardestSyntheticIndex[0])].Meaning));
    WriteMergedFile("words", words);
    // Every count and percentage checked below follows from this progress together with the
    // synthetic words.
    SetProgressFixture(*Record_);
    EXPECT_EQ(SaveFile::SaveDataTo("good.dat", Record_.get(), kGameDataSizeVer3), txt::kSuccess);
  }
  // The expression goes inside double quotes on the shell line, so callers use single quotes
  // within it. xmllint's answer ends in a newline, which is why callers compare against text +
  // "\n".
  static std::string XPath(const std::string& file, const std::string& expression) {
    const KitRun run = RunCommand("xmllint --xpath \"" + expression + "\" " + file);
    EXPECT_EQ(run.Status, 0) << expression << "\n" << run.Output;
    return run.Output;
  }
  // The data rows of an export, its standard error kept apart.
  static std::vector<std::vector<std::string>> ExportRows(
      const std::string& arguments, std::vector<std::string>* comments = nullptr) {
    // The subshell sends the kit's standard error to stderr.txt. The " 2>&1" that RunCommand
    // appends then joins only the subshell's empty error stream, so Output holds standard output
    // alone.
    const KitRun run = RunCommand("(" + std::string(WF_KIT_PATH) + " save export good.dat words " +
                                  arguments + " 2>stderr.txt)");
    EXPECT_EQ(run.Status, 0) << arguments << "\n" << ReadFile("stderr.txt");
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : Lines(run.Output)) {
      // Lines starting with '#' are the export's header lines; they are collected only when
      // `comments` is given.
      if (line.starts_with("#")) {
        if (comments != nullptr) comments->push_back(line);
      } else {
        rows.push_back(Fields(line));
      }
    }
    return rows;
  }

  TempWorkDir Dir_;
  std::unique_ptr<GameData> Record_ = std::make_unique<GameData>();
};

TEST_F(ProgressKit, TheReportIsWellFormedAndHoldsTheFigures) {
  const KitRun report = Kit("save report good.dat words report.html");
  ASSERT_EQ(report.Status, 0) << report.Output;
  // With --noout, xmllint prints nothing and exits 0 only for well-formed XML.
  const KitRun parsed = RunCommand("xmllint --noout report.html");
  EXPECT_EQ(parsed.Status, 0) << parsed.Output;
  EXPECT_EQ(parsed.Output, "");

  // Each pair is an XPath and the text it must select. The level 1 figures, 393 sealed and 393
  // alive, reappear as the 786 rows and 393 sealed of the level 1 export below. Level 4's 152 and
  // 1368 add up to 1520 words.
  const std::pair<std::string, std::string> cells[] = {
      {"//*[@id='level1']/*[@class='sealed']", "393 (50%)"},
      {"//*[@id='level1']/*[@class='alive']", "393 (50%)"},
      {"//*[@id='level2']/*[@class='alive']", "1778 (100%)"},
      {"//*[@id='level4']/*[@class='sealed']", "152 (10%)"},
      {"//*[@id='level4']/*[@class='outside']", "1368 (90%)"},
      {"//*[@id='level5']/*[@class='outside']", "1274 (100%)"},
      {"//*[@id='cleared']", "クリアしたステージ：3 / 25"},
      {"//*[@id='range']", "出題範囲：中学必修～大学受験 (4660語)"},
      // A header and the five words missed more than hit; the rest of the range is at life 1.
      {"count(//*[@id='hardest']/*[local-name()='tr'])", "6"},
      {"count(//*[local-name()='svg'])", "3"},
      {"(//*[@class='word'])[1]", SyntheticWordName(kHardestSyntheticIndex[0])},
      {"(//*[@class='meaning'])[1]", kQuotedMeaning},
      {"(//*[@class='life'])[1]", "10"},
      {"(//*[@class='word'])[3]", SyntheticWordName(kHardestSyntheticIndex[2])},
      {"(//*[@class='life'])[5]", "3"},
  };
  // XPath string() yields the text of the first matching node, or an empty string when nothing
  // matches.
  for (const auto& [expression, want] : cells) {
    EXPECT_EQ(XPath("report.html", std::string("string(") + expression + ")"),
              std::string(want) + "\n")
        << expression;
  }

  // Both runs must produce the same page byte for byte.
  const KitRun to_stdout = Kit("save report good.dat words");
  EXPECT_EQ(to_stdout.Status, 0);
  EXPECT_EQ(to_stdout.Output, ReadFile("report.html")) << "without OUT the page goes to stdout";
}

TEST_F(ProgressKit, TheExportReadsBackAsTheSelectedWords) {
  std::vector<std::string> comments;
  const auto rows = ExportRows("", &comments);
  // The first three '#' lines tell a flash-card import the separator, that fields are plain text,
  // and the column names, separated by tabs.
  ASSERT_GE(comments.size(), 3u);
  EXPECT_EQ(comments[0], "#separator:tab");
  EXPECT_EQ(comments[1], "#html:false");
  EXPECT_EQ(comments[2], "#columns:English\tJapanese\tLevel\tLife\tSealed");
  // The default export holds the same five words, missed more than hit, that the report's table
  // lists.
  ASSERT_EQ(rows.size(), 5u);
  const std::vector<std::string> first = {SyntheticWordName(kHardestSyntheticIndex[0]),
                                          kQuotedMeaning, "1", "10", "no"};
  EXPECT_EQ(rows[0], first);
  EXPECT_EQ(rows[4][0], SyntheticWordName(kHardestSyntheticIndex[4]));
  EXPECT_EQ(rows[4][3], "3");
  // The export is UTF-8 even though the word file holds code page 932.
  EXPECT_EQ(ToUtf8(SyntheticMeaning(kHardestSyntheticIndex[1])), rows[1][1]);

  struct Case {
    const char* Arguments;
    std::size_t Rows;
    int Sealed;
  };
  // "--min-life 0 --level 1" selects every level 1 word, 393 + 393 = 786, matching the report.
  // "--level 3 --min-life 1" selects all 2096 level 3 words, and level 5 selects none.
  const Case cases[] = {{"--level 2", 3, 0},
                        {"--min-life 9", 3, 0},
                        {"--min-life 0 --level 1", 786, 393},
                        {"--level 3 --min-life 1", 2096, 0},
                        {"--level 5", 0, 0}};
  for (const Case& c : cases) {
    const auto selected = ExportRows(c.Arguments);
    EXPECT_EQ(selected.size(), c.Rows) << c.Arguments;
    int sealed = 0;
    for (const auto& row : selected) {
      ASSERT_EQ(row.size(), 5u) << c.Arguments;
      sealed += row[4] == "yes";
      // A row is sealed exactly when its life is 0.
      EXPECT_EQ(row[4] == "yes", row[3] == "0") << c.Arguments;
    }
    EXPECT_EQ(sealed, c.Sealed) << c.Arguments;
  }
  // stderr.txt is left over from the last case, --level 5, which still exits 0 but warns that the
  // level lies outside the save's range 1..3.
  EXPECT_TRUE(ReadFile("stderr.txt").find("level 5 is outside the save's range 1..3") !=
              std::string::npos);
}

TEST_F(ProgressKit, AVer2SaveIsReadWithTheWholeRange) {
  // The same record written at the Ver2 size, which the kit reads with the whole range 1..5.
  ASSERT_EQ(SaveFile::SaveDataTo("old.dat", Record_.get(), kGameDataSizeVer2), txt::kSuccess);
  const KitRun run = Kit("save export old.dat words --level 5 --min-life 1");
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_TRUE(Has(run, "# Wordfell: levels 1..5")) << run.Output;
  // The four '#' lines plus one row per level 5 word. Kit joins standard error to the output, so
  // any message there would also change this count.
  EXPECT_EQ(Lines(run.Output).size(), 4u + 1274u) << "every word of level 5 is alive";
}

TEST_F(ProgressKit, BadArgumentsExitTwoAndBadFilesExitOne) {
  // Each of these is a usage error: an argument missing or extra, a --min-life that is missing,
  // not a number or outside 0..10, a level outside 1..5, an unknown option, or a words DIR that
  // does not exist.
  for (const char* arguments :
       {"save report good.dat", "save report good.dat words out.html extra", "save export good.dat",
        "save export good.dat words --min-life", "save export good.dat words --min-life 11",
        "save export good.dat words --min-life x", "save export good.dat words --min-life -1",
        "save export good.dat words --level 0", "save export good.dat words --level 6",
        "save export good.dat words --bogus 1", "save export good.dat words out.tsv",
        "save report good.dat no-such-dir"}) {
    const KitRun run = Kit(arguments);
    EXPECT_EQ(run.Status, 2) << arguments << "\n" << run.Output;
    EXPECT_TRUE(Has(run, "usage:")) << arguments;
  }

  std::string damaged = ReadFile("good.dat");
  // XOR with 0x40 flips one bit of byte 5000, so the save no longer reads.
  damaged[5000] = static_cast<char>(damaged[5000] ^ 0x40);
  WriteFile("damaged.dat", damaged);
  // LevelFrom 0 is saved without complaint but rejected by the kit, which names the field.
  Record_->LevelFrom = 0;
  ASSERT_EQ(SaveFile::SaveDataTo("impossible.dat", Record_.get(), kGameDataSizeVer3),
            txt::kSuccess);
  // An existing but empty DIR passes the argument check, unlike no-such-dir above. Reading it then
  // fails with status 1, naming the first word source file.
  std::filesystem::create_directory("empty");
  struct Case {
    std::string Arguments;
    std::string Message;
  };
  const Case cases[] = {
      {"save report damaged.dat words", "cannot read the save damaged.dat: 【エラー】"},
      {"save export damaged.dat words", "cannot read the save damaged.dat: 【エラー】"},
      {"save export impossible.dat words", "LevelFrom 0"},
      {"save report missing.dat words", "no such file: missing.dat"},
      {"save report good.dat empty", "empty/dat/北海道大学英語語彙表/hu0001.txt読み込みエラー"},
      {"save export good.dat empty", "empty/dat/北海道大学英語語彙表/hu0001.txt読み込みエラー"},
      {"save report good.dat words no-such-dir/report.html",
       "cannot write no-such-dir/report.html"},
  };
  for (const Case& c : cases) {
    const KitRun run = Kit(c.Arguments);
    EXPECT_EQ(run.Status, 1) << c.Arguments << "\n" << run.Output;
    EXPECT_TRUE(Has(run, c.Message)) << c.Arguments << "\n" << run.Output;
  }
}

TEST_F(ProgressKit, WithoutSaveAndDirThePlayersOwnSaveAndDataAreUsed) {
  const std::string given = Kit("save export good.dat words").Output;
  const std::string given_report = Kit("save report good.dat words").Output;
  const std::string here = std::filesystem::current_path().string();
  // Prefixed to the command line, these variables apply to the kit alone, not to the test process.
  const std::string installed =
      "HOME=" + here + "/home XDG_DATA_HOME=" + here + "/xdg WORDFELL_DATA_DIR=" + here + "/words ";

  const KitRun none = RunCommand(installed + WF_KIT_PATH + " save export");
  EXPECT_EQ(none.Status, 1);
  // With no save argument, the kit looks for XDG_DATA_HOME/wordfell/save.dat and names that path
  // when it is missing.
  EXPECT_TRUE(Has(none, "no such file: " + here + "/xdg/wordfell/save.dat")) << none.Output;

  std::filesystem::create_directories("xdg/wordfell");
  std::filesystem::copy_file("good.dat", "xdg/wordfell/save.dat");
  // Only standard output is compared here. `given` was captured with standard error joined, so it
  // matches only if the explicit run wrote nothing there.
  const KitRun exported = RunCommand("(" + installed + WF_KIT_PATH + " save export 2>/dev/null)");
  EXPECT_EQ(exported.Status, 0) << exported.Output;
  EXPECT_TRUE(exported.Output == given) << "installed: not the player's save and the words";
  const KitRun report = RunCommand("(" + installed + WF_KIT_PATH + " save report 2>/dev/null)");
  EXPECT_TRUE(report.Output == given_report);

  // Portable: the working directory holds dat/title.bmp, the words and the save.
  std::filesystem::create_directories("portable/dat");
  // Only the file's presence is set up; it is written empty.
  WriteFile("portable/dat/title.bmp", "");
  std::filesystem::copy_file("words/dat/Marged.txt", "portable/dat/Marged.txt");
  std::filesystem::copy_file("good.dat", "portable/save.dat");
  // The cd runs inside the subshell, so the kit starts in portable while the test's own directory
  // stays as it was.
  const KitRun portable =
      RunCommand("(cd portable && " + installed + WF_KIT_PATH + " save export 2>/dev/null)");
  EXPECT_EQ(portable.Status, 0) << portable.Output;
  EXPECT_TRUE(portable.Output == given) << "portable: not the save and words of the folder";
}

TEST_F(ProgressKit, WithoutTheMergedFileTheWordsAreBuiltInMemoryFromTheSources) {
  const auto words = SyntheticWords();
  // Only the word sources are written here, with no merged file.
  WriteWordSources("sources", words, static_cast<int>(words.size()));
  const KitRun built = RunCommand("(" + std::string(WF_KIT_PATH) +
                                  " save export good.dat sources --min-life 1 2>stderr.txt)");
  EXPECT_EQ(built.Status, 0) << built.Output << ReadFile("stderr.txt");
  // The kit's standard error must mention that it read the word sources.
  EXPECT_TRUE(ReadFile("stderr.txt").find("word sources") != std::string::npos)
      << ReadFile("stderr.txt");
  EXPECT_FALSE(std::filesystem::exists("sources/dat/Marged.txt")) << "nothing is written";
  // With --min-life 1, each alive word of the save's range gets a line.
  EXPECT_GT(Lines(built.Output).size(), 4000u);

  // The merged file built by "words build" must give the same export, byte for byte, as the words
  // built in memory.
  ASSERT_EQ(Kit("words build sources").Status, 0);
  const KitRun from_file =
      RunCommand(std::string(WF_KIT_PATH) + " save export good.dat sources --min-life 1");
  EXPECT_TRUE(from_file.Output == built.Output) << "not the same words as the game's own build";
}

TEST_F(ProgressKit, ANewGameOfOneLevelHasNoHardWordsYet) {
  for (int s = 1; s <= kSourceStageCount; ++s) {
    // Stages and word lives are indexed from 0: word n of stage s is Stages[s - 1].WordLife[n -
    // 1].
    for (int n = 1; n <= StageWordCount[s - 1]; ++n) Record_->Stages[s - 1].WordLife[n - 1] = 1;
  }
  // A range of level 2 alone, which holds 1778 words as in the report figures above.
  Record_->LevelFrom = Record_->LevelTo = 2;
  ASSERT_EQ(SaveFile::SaveDataTo("new.dat", Record_.get(), kGameDataSizeVer3), txt::kSuccess);
  ASSERT_EQ(Kit("save report new.dat words new.html").Status, 0);
  EXPECT_EQ(XPath("new.html", "string(//*[@id='range'])"), "出題範囲：高校必修 (1778語)\n");
  // The hardest-words table is left out entirely, and a sentence takes its place.
  EXPECT_EQ(XPath("new.html", "count(//*[@id='hardest'])"), "0\n");
  EXPECT_NE(ReadFile("new.html").find("まだ苦手な単語はない"), std::string::npos);
}

}  // namespace
}  // namespace wf::test
