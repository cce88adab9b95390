// Building the merged word file from small fixture directories.
#include "game/merged_file_builder.h"

#include <unistd.h>

#include <cerrno>

#include "support/save_file.h"

#include "tests/common/synthetic_words.h"
#include "tests/game/game_test_support.h"

namespace wf::test {
namespace {

// Tests either build the merged text in memory (Build) or also write and load the file
// (BuildFile); each call resets Report_, so a test's checks always refer to its last build.
class MergedFileBuild : public HeadlessTest {
 protected:
  // Lines are given in UTF-8 and written as code page 932 with CR LF ends.
  void Sources(const std::vector<std::string>& vocabulary,
               const std::vector<std::string>& dictionary,
               const std::vector<std::string>& additional) {
    // All three sources are rewritten on each call; an empty list gives an empty file, which still
    // exists and can be read.
    WriteFile(HostPath(txt::kVocabularyFilePath), Lines(vocabulary));
    WriteFile(HostPath(txt::kDictionaryFilePath), Lines(dictionary));
    WriteFile(HostPath(txt::kAdditionalFilePath), Lines(additional));
  }
  static std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += Sj(line) + "\r\n";
    return text;
  }
  // The merged text of the last build in UTF-8, or "(none)" after a failure.
  std::string Merged() const { return Report_.Failed ? "(none)" : ToUtf8(Merged_); }
  // Builds in memory only; a failed build must return empty text, which the check below enforces.
  void Build() {
    Report_ = LoadReport{};
    Merged_ = BuildMergedText(Report_);
    EXPECT_TRUE(!Report_.Failed || Merged_.empty());
  }
  // Builds and writes the merged file, returning whether it loaded.
  bool BuildFile() {
    Report_ = LoadReport{};
    // Dictionaries_ comes from the base fixture; the build fills it, so a test can check what the
    // written file loaded.
    const bool built = BuildMergedFile(Dictionaries_, Report_);
    EXPECT_EQ(built, !Report_.Failed);
    return built;
  }
  std::string Merged_;
  LoadReport Report_;
};

TEST_F(MergedFileBuild, SortsJoinsAndMarksWordsWithoutMeaning) {
  // Dog's headword list gives only "dog" and "hound": "Dog" has a capital, "hot dog" a blank and
  // "dog-like" a hyphen; emu comes before zebra, the last headword, so it is kept and marked, and
  // cat's two meanings join in source order.
  Sources({"2 cat", "1 apple", "3 dog", "1 emu", "4 ant"},
          {"dog, hound, Dog, hot dog, dog-like\t犬", "cat\t猫", "apple\t林檎", "cat\tネコ",
           "zebra\t縞馬"},
          {});
  Build();
  EXPECT_FALSE(Report_.Failed) << ToUtf8(Report_.Message);
  EXPECT_EQ(Merged(),
            "4\tant\t★不一致\r\n"
            "1\tapple\t林檎\r\n"
            "2\tcat\t猫／ネコ\r\n"
            "3\tdog\t犬\r\n"
            "1\temu\t★不一致\r\n");
}

TEST_F(MergedFileBuild, ADuplicateWordGetsTheMeaningOnceAndNoMatchOnce) {
  // The stable sort keeps "2 cat" before "1 cat"; the first takes both cat meanings and moves past
  // them, so the second finds only "yak" and gets the no-match mark.
  Sources({"2 cat", "1 cat", "1 bee"}, {"cat\t猫", "cat\tネコ", "bee\t蜂", "yak\tヤク"}, {});
  Build();
  EXPECT_EQ(Merged(), "1\tbee\t蜂\r\n2\tcat\t猫／ネコ\r\n1\tcat\t★不一致\r\n");
}

TEST_F(MergedFileBuild, HeadwordListsAreTrimmedAndOnlyLowerCaseWordsCount) {
  // "Bee" and "Bees Knees" fail the lower-case check (capital, inner blank), and "owls" does not
  // match "owl".
  Sources({"1 bee", "1 bees", "1 knees", "1 owl"},
          {" Bee , bee,  bees,Bees Knees , knees \t  蜂  ", "owls\t梟", ", ,\t空"}, {});
  Build();
  // Empty trimmed pieces count as lower-case headwords and sort first; a meaning keeps
  // everything but its outer blanks.
  EXPECT_EQ(Merged(), "1\tbee\t蜂\r\n1\tbees\t蜂\r\n1\tknees\t蜂\r\n1\towl\t★不一致\r\n");
}

TEST_F(MergedFileBuild, WordsAfterTheLastHeadwordAreDropped) {
  // zebra and zoo sort after yak, the last headword, so they are dropped rather than marked.
  Sources({"1 yak", "1 zebra", "1 zoo", "1 ant"}, {"ant\t蟻", "yak\tヤク"}, {});
  Build();
  EXPECT_EQ(Merged(), "1\tant\t蟻\r\n1\tyak\tヤク\r\n");
}

TEST_F(MergedFileBuild, AdditionalDataReplacesMeaningsAndTheLaterLineWins) {
  // Only the first cat (level 1, kept first by the stable sort) is replaced; gnu has no entry;
  // "fox " keeps its blank before the TAB, so it matches nothing and fox keeps 狐; the emu meaning
  // is trimmed.
  Sources({"1 cat", "2 cat", "1 dog", "1 emu", "1 fox"}, {"cat\t猫", "dog\t犬", "fox\t狐"},
          {"emu\t  エミュー ", "dog\t犬1", "dog\t犬2", "gnu\tヌー", "fox \t狐2", "cat\t猫2"});
  Build();
  EXPECT_FALSE(Report_.Failed) << ToUtf8(Report_.Message);
  EXPECT_EQ(Merged(),
            "1\tcat\t猫2\r\n"
            "2\tcat\t★不一致\r\n"
            "1\tdog\t犬2\r\n"
            "1\temu\tエミュー\r\n"
            "1\tfox\t狐\r\n");
}

TEST_F(MergedFileBuild, SkippedLinesAreIgnoredInEveryInput) {
  Sources({"#level list", "", "1 cat", "", "#", "1 dog", "", ""},
          {"", "# comment\twith tab", "cat\t猫", "", "dog\t犬", "#", ""},
          {"#", "", "dog\t犬2", "", ""});
  Build();
  EXPECT_FALSE(Report_.Failed) << ToUtf8(Report_.Message);
  EXPECT_EQ(Merged(), "1\tcat\t猫\r\n1\tdog\t犬2\r\n");
}

TEST_F(MergedFileBuild, AVocabularyLineOfTwentyTwoBytesIsValid) {
  const std::string longest = "1 " + std::string(20, 'q');
  // 22 bytes is the longest valid vocabulary line: level, blank and 20 letters; the 23-byte case
  // below fails.
  Sources({longest}, {std::string(20, 'q') + "\t長"}, {});
  Build();
  EXPECT_EQ(Merged(), "1\t" + std::string(20, 'q') + "\t長\r\n");
}

TEST_F(MergedFileBuild, EveryBadLineIsReportedAndNothingIsBuilt) {
  const std::string vocabulary = LoadErrorCaption(txt::kVocabularyFilePath);
  const std::string dictionary = LoadErrorCaption(txt::kDictionaryFilePath);
  const std::string additional = LoadErrorCaption(txt::kAdditionalFilePath);
  const std::string unreadable(txt::kFileUnreadable);
  struct Case {
    const char* Name;
    std::vector<std::string> Vocabulary;
    std::vector<std::string> Dictionary;
    std::vector<std::string> Additional;
    std::string BadLine;  // UTF-8; the message shows it in code page 932
    std::string Caption;
  };
  const std::vector<Case> cases = {
      {"capital letter", {"1 cat", "1 Cat"}, {"cat\t猫"}, {}, "1 Cat", vocabulary},
      {"blank inside", {"1 ca t"}, {"cat\t猫"}, {}, "1 ca t", vocabulary},
      {"trailing blank", {"1 cat "}, {}, {}, "1 cat ", vocabulary},
      {"level 6", {"6 cat"}, {}, {}, "6 cat", vocabulary},
      {"level 0", {"0 cat"}, {}, {}, "0 cat", vocabulary},
      {"no blank", {"1cat"}, {}, {}, "1cat", vocabulary},
      {"empty word", {"1 "}, {}, {}, "1 ", vocabulary},
      {"hyphen", {"1 well-being"}, {}, {}, "1 well-being", vocabulary},
      {"23 bytes", {"1 " + std::string(21, 'q')}, {}, {}, "1 " + std::string(21, 'q'), vocabulary},
      {"first invalid line is named", {"1 ok", "2 Bad", "3 Worse"}, {}, {}, "2 Bad", vocabulary},
      {"dictionary line without TAB", {"1 cat"}, {"cat\t猫", "dog 犬"}, {}, "dog 犬", dictionary},
      {"dictionary line with two TABs", {"1 cat"}, {"cat\t猫\t描"}, {}, "cat\t猫\t描", dictionary},
      {"additional line without TAB", {"1 cat"}, {"cat\t猫"}, {"cat"}, "cat", additional},
      {"additional line with two TABs",
       {"1 cat"},
       {"cat\t猫"},
       {"cat\ta\tb"},
       "cat\ta\tb",
       additional},
      {"vocabulary before dictionary errors",
       {"1 Cat"},
       {"broken"},
       {"broken"},
       "1 Cat",
       vocabulary},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Sources(c.Vocabulary, c.Dictionary, c.Additional);
    Build();
    // Every case fails with the bad line quoted, in code page 932, under the caption of its source
    // file, and leaves no merged text.
    ExpectLoadFailure(Report_, BadLineMessage(Sj(c.BadLine)), c.Caption);
    EXPECT_EQ(Merged(), "(none)");
  }
}

TEST_F(MergedFileBuild, MissingAndOverlongInputsAreUnreadable) {
  const std::string unreadable(txt::kFileUnreadable);
  struct Case {
    const char* Name;
    std::string_view File;
    int Lines;  // -1: remove the file
  };
  const std::vector<Case> cases = {
      {"vocabulary missing", txt::kVocabularyFilePath, -1},
      {"dictionary missing", txt::kDictionaryFilePath, -1},
      {"additional data missing", txt::kAdditionalFilePath, -1},
      {"vocabulary over 8001 lines", txt::kVocabularyFilePath, 8002},
      {"dictionary over 48001 lines", txt::kDictionaryFilePath, 48002},
      {"additional data over 1001 lines", txt::kAdditionalFilePath, 1002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Sources({"1 cat"}, {"cat\t猫"}, {});
    if (c.Lines < 0) {
      std::filesystem::remove(HostPath(c.File));
    } else {
      std::string text;
      for (int i = 0; i < c.Lines; ++i) text += "#\r\n";
      WriteFile(HostPath(c.File), text);
    }
    Build();
    const std::string limit =
        c.Lines < 0 ? std::string()
                    : std::string(txt::kTooManyLines) + std::to_string(c.Lines - 1) + "\r\n";
    ExpectLoadFailure(Report_, limit + unreadable, LoadErrorCaption(c.File));
    EXPECT_EQ(Merged(), "(none)");
  }

  // Exactly at the capacities all three files are read.
  std::string vocabulary = "1 cat\r\n";
  // Comment lines and empty lines count toward the capacity, so each file here is exactly at its
  // limit: 1 + 8000, 1 + 48000 and 1001 lines.
  for (int i = 1; i < 8001; ++i) vocabulary += "#\r\n";
  std::string dictionary = "cat\tneko\r\n";
  for (int i = 1; i < 48001; ++i) dictionary += "\r\n";
  std::string additional;
  for (int i = 0; i < 1001; ++i) additional += "#\r\n";
  WriteFile(HostPath(txt::kVocabularyFilePath), vocabulary);
  WriteFile(HostPath(txt::kDictionaryFilePath), dictionary);
  WriteFile(HostPath(txt::kAdditionalFilePath), additional);
  Build();
  EXPECT_FALSE(Report_.Failed) << ToUtf8(Report_.Message);
  EXPECT_EQ(Merged(), "1\tcat\tneko\r\n");
}

TEST_F(MergedFileBuild, ASourceLineThatIsNotCodePage932OrTooLongIsNamedByItsNumber) {
  const std::string long_meaning(1100, 'a');
  struct Case {
    const char* Name;
    std::vector<std::string> Dictionary;
    std::string Message;
  };
  const std::vector<Case> cases = {
      {"a dictionary saved as UTF-8",
       {"bee\t\xE8\x9C\x82", "cat\tneko"},
       std::string(txt::kLineNotCp932) + "1"},
      {"a lead byte without its trail byte",
       {"bee\thachi", "cat\x82,dog\tneko"},
       std::string(txt::kLineNotCp932) + "2"},
      {"a meaning no row can show",
       {"bee\thachi", "cat\t" + long_meaning},
       std::string(txt::kLineTooLong) + "2" + std::string(txt::kLineTooLongLimit) + "1024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string dictionary;
    for (const std::string& line : c.Dictionary) dictionary += line + "\r\n";
    WriteFile(HostPath(txt::kVocabularyFilePath), "1 cat\r\n");
    WriteFile(HostPath(txt::kAdditionalFilePath), "");
    WriteFile(HostPath(txt::kDictionaryFilePath), dictionary);
    Build();
    ExpectLoadFailure(Report_, c.Message, LoadErrorCaption(txt::kDictionaryFilePath));
    EXPECT_EQ(Merged(), "(none)");
  }
}

TEST_F(MergedFileBuild, MoreExpandedPairsThanTheWorkingStorageIsFatal) {
  // 240 lines of 200 headwords and the line of "cat": 48001 pairs, of which the upper-case
  // one on the last line is not counted.
  std::string other = "dog";
  for (int i = 1; i < 200; ++i) other += ",dog";
  std::string dictionary;
  for (int i = 0; i < 240; ++i) dictionary += other + "\tinu\r\n";
  WriteFile(HostPath(txt::kVocabularyFilePath), "1 cat\r\n");
  WriteFile(HostPath(txt::kAdditionalFilePath), "");
  WriteFile(HostPath(txt::kDictionaryFilePath), "cat,Cat\tone\r\n" + dictionary);
  Build();
  EXPECT_FALSE(Report_.Failed) << "48002 pieces, of which 48001 are lower-case, fit";
  EXPECT_EQ(Merged(), "1\tcat\tone\r\n");

  // With "cat,cat" both pieces are lower-case: 2 + 240 × 200 = 48002 pairs, one over the 48001 the
  // message names.
  WriteFile(HostPath(txt::kDictionaryFilePath), "cat,cat\tone\r\n" + dictionary);
  Build();
  ExpectLoadFailure(Report_, std::string(txt::kTooManyDictionaryPairs) + "48001",
                    LoadErrorCaption(txt::kDictionaryFilePath));
  EXPECT_EQ(Merged(), "(none)");
}

TEST_F(MergedFileBuild, FurtherMeaningsJoinOnlyUpToTheLineLimit) {
  // 300 entries of "cat" with a 9-byte meaning each: joined with "／" (2 bytes) every meaning
  // takes 11 bytes, so 93 of them fit in 1024 bytes.
  std::string dictionary;
  for (int i = 0; i < 300; ++i) dictionary += "cat\tmeaning" + std::to_string(i % 10) + "x\r\n";
  WriteFile(HostPath(txt::kVocabularyFilePath), "1 cat\r\n");
  WriteFile(HostPath(txt::kAdditionalFilePath), "");
  WriteFile(HostPath(txt::kDictionaryFilePath), dictionary);
  Build();
  ASSERT_FALSE(Report_.Failed);
  // Merged_ is "1\tcat\t" (6 bytes), the meaning, then CR LF (2 bytes), so this keeps just the
  // joined meaning.
  const std::string meaning = Merged_.substr(6, Merged_.size() - 8);
  EXPECT_LE(meaning.size(), kMaxWordLineBytes);
  // One more 11-byte meaning would have passed the limit, so joining stopped only when it had to
  // and never cut a meaning short.
  EXPECT_GT(meaning.size() + 11, kMaxWordLineBytes) << "stopped before the limit";
  EXPECT_TRUE(meaning.ends_with("x")) << "a meaning was cut in its middle";
}

TEST_F(MergedFileBuild, AFullSyntheticSetGivesOneLinePerWordInOrder) {
  const auto words = SyntheticWords();
  WriteWordSources(".", words, 9000);
  ASSERT_TRUE(BuildFile()) << ToUtf8(Report_.Message);
  EXPECT_EQ(ReadFile(HostPath(txt::kMergedFilePath)), MergedFileText(words));
  EXPECT_FALSE(std::filesystem::exists(HostPath(txt::kMergedFilePath) + ".tmp"));
  // Stage index 24 holds as many words as StageWordCount demands, which shows the written file was
  // loaded back.
  EXPECT_EQ(Dictionaries_[24].Count, StageWordCount[24]) << "the build loaded what it wrote";
}

// A build whose words the game would refuse leaves no merged file, so the next start builds
// again once the sources are fixed; its report names the sources to fix.
TEST_F(MergedFileBuild, ABuildThatWouldNotLoadLeavesNoMergedFile) {
  auto words = SyntheticWords();
  // One synthetic word fewer makes a set the game refuses; the report starts with the
  // too-few-words text and 5.
  words.pop_back();
  WriteWordSources(".", words, 9000);
  ASSERT_FALSE(BuildFile());
  const std::string text = ToUtf8(Report_.Message);
  EXPECT_TRUE(text.starts_with(ToUtf8(std::string(txt::kTooFewWords)) + "5\r\n")) << text;
  for (const std::string_view source : {txt::kMergedBuildAdvice, txt::kVocabularyFilePath,
                                        txt::kDictionaryFilePath, txt::kAdditionalFilePath}) {
    EXPECT_NE(text.find(ToUtf8(source)), std::string::npos) << text;
  }
  EXPECT_FALSE(std::filesystem::exists(HostPath(txt::kMergedFilePath)));
  EXPECT_FALSE(std::filesystem::exists(HostPath(txt::kMergedFilePath) + ".tmp"));

  // Empty sources too: no 0-byte merged file outlives them.
  WriteFile(HostPath(txt::kVocabularyFilePath), "");
  WriteFile(HostPath(txt::kDictionaryFilePath), "");
  EXPECT_FALSE(BuildFile());
  EXPECT_FALSE(std::filesystem::exists(HostPath(txt::kMergedFilePath)));
}

// Every failed write step leaves the old state: no merged file and no temporary file.
TEST_F(MergedFileBuild, AFailedWriteLeavesNoMergedFileAndSaysSo) {
  WriteWordSources(".", SyntheticWords(), 9000);
  struct Case {
    const char* Name;
    void (*Spoil)(SaveFileOps&);
  };
  const Case cases[] = {
      {"disk full",
       [](SaveFileOps& ops) {
         // Every write fails at once with ENOSPC, as on a full disk.
         ops.Write = [](int, const void*, std::size_t) -> ssize_t {
           errno = ENOSPC;
           return -1;
         };
       }},
      {"short writes then full",
       [](SaveFileOps& ops) {
         ops.Write = [](int fd, const void* data, std::size_t size) -> ssize_t {
           // The static counter lets the first three writes through at up to 1000 bytes each, then
           // fails every later one.
           static int calls = 0;
           if (++calls > 3) {
             errno = ENOSPC;
             return -1;
           }
           return ::write(fd, data, size < 1000 ? size : 1000);
         };
       }},
      {"fsync fails", [](SaveFileOps& ops) { ops.Fsync = [](int) { return -1; }; }},
      {"close fails",
       [](SaveFileOps& ops) {
         // The real descriptor is closed so none is leaked; only the reported result is a failure.
         ops.Close = [](int fd) {
           ::close(fd);
           return -1;
         };
       }},
      {"rename fails",
       [](SaveFileOps& ops) { ops.Rename = [](const char*, const char*) { return -1; }; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SaveFileOps ops = SaveFile::DefaultFileOps();
    c.Spoil(ops);
    SaveFile::SetFileOps(ops);
    const bool built = BuildFile();
    // The file operations are reset before the ASSERT, so a failed case cannot leave the spoiled
    // ones in place for later code.
    SaveFile::ResetFileOps();
    ASSERT_FALSE(built);
    EXPECT_EQ(Report_.Message, std::string(txt::kMergedWriteFailed));
    EXPECT_FALSE(std::filesystem::exists(HostPath(txt::kMergedFilePath)));
    EXPECT_FALSE(std::filesystem::exists(HostPath(txt::kMergedFilePath) + ".tmp"));
  }
}

TEST(VocabularyLine, ParsesTheLevelPrefix) {
  struct Case {
    std::string Line;
    bool Valid;
    std::string Word;
    int Level;
  };
  // ParseVocabularyLine checks only the level and the blank after it: "5 " is valid with an empty
  // word, and "1  cat" keeps the second blank in its word.
  const std::vector<Case> cases = {{"1 cat", true, "cat", 1},   {"5 z", true, "z", 5},
                                   {"5 ", true, "", 5},         {"6 cat", false, "", 0},
                                   {"1  cat", true, " cat", 1}, {"", false, "", 0},
                                   {"1", false, "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    const VocabularyEntry entry = ParseVocabularyLine(c.Line);
    EXPECT_EQ(entry.Valid, c.Valid);
    EXPECT_EQ(entry.Word, c.Word);
    EXPECT_EQ(entry.Level, c.Level);
  }
  // The empty string counts as lower-case, which is why empty headword pieces are kept as pairs.
  EXPECT_TRUE(IsLowerAlpha(""));
  EXPECT_FALSE(IsLowerAlpha("a{"));
  // The length is given as 7 so every byte is kept; the control byte, TAB and blanks at the ends
  // are trimmed, but the inner blank stays.
  EXPECT_EQ(TrimBlanks(std::string("\x01 a b\t\x20", 7)), "a b");
}

}  // namespace
}  // namespace wf::test
