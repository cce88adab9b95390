// Loading the merged word file: cyclic placement per level and every error it reports.
#include "game/merged_file_loader.h"

#include "tests/common/synthetic_words.h"
#include "tests/game/game_test_support.h"

namespace wf::test {
namespace {

// Each test writes its candidate file to the merged-file host path and loads it into
// Dictionaries_; Report_ keeps the outcome of the latest load for the failure expectations.
class MergedFileLoad : public HeadlessTest {
 protected:
  // Loads the file, returning whether it loaded; a failure is reported in Report_.
  bool Load(const std::string& text) {
    WriteFile(HostPath(txt::kMergedFilePath), text);
    return LoadAgain();
  }
  // Loads whatever file is already on disk, so a test can delete it first. Report_ is reset so no
  // message from an earlier load survives, and every load checks that the returned flag and
  // Report_.Failed agree.
  bool LoadAgain() {
    Report_ = LoadReport{};
    const bool loaded = LoadMergedFile(Dictionaries_, Report_);
    EXPECT_EQ(loaded, !Report_.Failed);
    return loaded;
  }
  // A per-test copy of the synthetic vocabulary, so a test can reorder or edit it before rendering
  // it with MergedFileText.
  std::vector<SyntheticWord> Words_ = SyntheticWords();
  LoadReport Report_;
};

TEST_F(MergedFileLoad, LevelTwoWordsCycleOverTheStagesThenFillTheLongerOnes) {
  // Feeds WordPlacement directly with a local report, so the level-2 placement is exercised
  // without any file.
  WordPlacement placement(Dictionaries_);
  LoadReport report;
  struct Placement {
    int K;  // the k-th level-2 word, 1-based
    int Stage;
    int Number;
  };
  // The first 1776 words cycle over stages 4 to 9: word k goes to stage 4 + (k - 1) mod 6 as
  // number (k - 1) / 6 + 1, so k = 7 opens the second row on stage 4 and k = 1776 ends round 296
  // on stage 9. The last two words skip the stages already full and go to stages 8 and 9 as number
  // 297. With the count check below, this pins stages 4..7 at 296 words and stages 8..9 at 297,
  // 1778 in all.
  const std::vector<Placement> expected = {{1, 4, 1},      {2, 5, 1},      {6, 9, 1},     {7, 4, 2},
                                           {1776, 9, 296}, {1777, 8, 297}, {1778, 9, 297}};
  for (int k = 1; k <= 1778; ++k) {
    ASSERT_TRUE(placement.AddWord(2, "w" + std::to_string(k), "m" + std::to_string(k), report))
        << k;
  }
  ASSERT_FALSE(report.Failed);
  for (const Placement& p : expected) {
    SCOPED_TRACE(p.K);
    EXPECT_EQ(Dictionaries_[p.Stage - 1].Words[p.Number - 1], "w" + std::to_string(p.K));
    EXPECT_EQ(Dictionaries_[p.Stage - 1].Meanings[p.Number - 1], "m" + std::to_string(p.K));
  }
  for (int s = 4; s <= 9; ++s) EXPECT_EQ(Dictionaries_[s - 1].Count, StageWordCount[s - 1]);

  // Word 1779 overflows the level. The error names level 2 under the vocabulary file's caption,
  // and the counts, checked again afterwards, show the refused word was placed nowhere.
  EXPECT_FALSE(placement.AddWord(2, "w1779", "m1779", report));
  ExpectLoadFailure(report, std::string(txt::kTooManyWords) + "2",
                    LoadErrorCaption(txt::kVocabularyFilePath));
  for (int s = 4; s <= 9; ++s) EXPECT_EQ(Dictionaries_[s - 1].Count, StageWordCount[s - 1]);
}

TEST_F(MergedFileLoad, AFullFileFillsEveryStageInCyclicOrder) {
  ASSERT_TRUE(Load(MergedFileText(Words_))) << Report_.Message;
  for (int s = 1; s <= 25; ++s) EXPECT_EQ(Dictionaries_[s - 1].Count, StageWordCount[s - 1]) << s;
  // Level 1 words are the first 786: word i goes to stage 1 + i mod 3, number i / 3 + 1.
  for (int i : {0, 1, 2, 3, 785}) {
    // Level 1 fills stages 1 to 3 in turn, 262 words each; word 785, for example, lands on stage 3
    // (785 mod 3 = 2) as number 262.
    const SourceStageWords& d = Dictionaries_[static_cast<std::size_t>(i % 3)];
    EXPECT_EQ(d.Words[static_cast<std::size_t>(i / 3)], Words_[static_cast<std::size_t>(i)].Word);
    EXPECT_EQ(d.Meanings[static_cast<std::size_t>(i / 3)],
              Words_[static_cast<std::size_t>(i)].Meaning);
  }
}

TEST_F(MergedFileLoad, SkippedLinesAnywhereAreIgnoredAndCountAgainstTheCapacity) {
  std::string text = "# header\r\n\r\n" + MergedFileText(Words_);
  // The search starts at the middle and skips past the CRLF it finds, so the insertion begins at a
  // line start instead of splitting a word line.
  const auto middle = text.find("\r\n", text.size() / 2) + 2;
  // A comment line may contain TABs and is still skipped. With the two blank lines it adds three
  // skipped lines; the header and the trailer add five more, for the eight in the message.
  text.insert(middle, "#\tnot\ta word\r\n\r\n\r\n");
  text += "\r\n# end\r\n\r\n";
  EXPECT_TRUE(Load(text)) << "7454 words + 8 skipped lines";

  std::string padding;
  // 547 comment lines bring the 7454 word lines to exactly 8001 lines, the most accepted. One more
  // line makes the load fail with that limit in the message.
  for (int i = 0; i < 8001 - 7454; ++i) padding += "#\r\n";
  EXPECT_TRUE(Load(MergedFileText(Words_) + padding)) << "8001 lines fit";
  EXPECT_FALSE(Load(MergedFileText(Words_) + padding + "#\r\n"));
  ExpectLoadFailure(Report_,
                    WithMergedFileAdvice(std::string(txt::kTooManyLines) + "8001\r\n" +
                                         std::string(txt::kFileUnreadable)),
                    LoadErrorCaption(txt::kMergedFilePath));
}

TEST_F(MergedFileLoad, ALineThatIsNotCodePage932OrTooLongIsNamedByItsNumber) {
  const std::string words = MergedFileText(Words_);
  struct Case {
    const char* Name;
    std::string Line;
    std::string Message;
  };
  const std::vector<Case> cases = {
      {"UTF-8 meaning", "1\tcat\t\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\r\n",
       std::string(txt::kLineNotCp932) + "3"},
      {"meaning past every row", "1\tcat\t" + std::string(2000, 'a') + "\r\n",
       std::string(txt::kLineTooLong) + "3" + std::string(txt::kLineTooLongLimit) + "1088"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Load("# header\r\n\r\n" + c.Line + words);
    ExpectLoadFailure(Report_, c.Message, LoadErrorCaption(txt::kMergedFilePath));
  }
}

TEST_F(MergedFileLoad, MovingALineChangesThePlacementButStillLoads) {
  std::vector<SyntheticWord> moved = Words_;
  // Rotating the 786 level-1 words left by one moves word 0 to the end. Word 1 becomes stage 1's
  // first word, and word 0 becomes number 262 of stage 3.
  std::rotate(moved.begin(), moved.begin() + 1, moved.begin() + 786);
  ASSERT_TRUE(Load(MergedFileText(moved)));
  EXPECT_EQ(Dictionaries_[0].Words[0], Words_[1].Word);
  EXPECT_EQ(Dictionaries_[(785) % 3].Words[785 / 3], Words_[0].Word);
}

TEST_F(MergedFileLoad, EveryErrorIsReportedWithTheAdviceToRebuildTheFile) {
  const std::string merged_caption = LoadErrorCaption(txt::kMergedFilePath);
  const std::string vocabulary_caption = LoadErrorCaption(txt::kVocabularyFilePath);
  auto without_first = Words_;
  without_first.erase(without_first.begin());
  auto with_extra = Words_;
  // The extra word makes 787 level-1 words, one more than stages 1..3 hold.
  with_extra.insert(with_extra.begin(), {1, "extra", "x"});
  auto without_level_four = Words_;
  std::erase_if(without_level_four, [](const SyntheticWord& w) { return w.Level == 4; });

  struct Case {
    const char* Name;
    std::string Text;
    std::string Message;
    std::string Caption;
  };
  const std::string tab_line = "1\taaaaa\tmeaning\twith tab";
  // Count errors carry the vocabulary file's caption, while malformed lines carry the merged
  // file's; every message gets the merged-file advice. An empty file, or one with only skipped
  // lines, fails first on level 1.
  const std::vector<Case> cases = {
      {"one level-1 word too few", MergedFileText(without_first),
       std::string(txt::kTooFewWords) + "1", vocabulary_caption},
      {"one level-1 word too many", MergedFileText(with_extra),
       std::string(txt::kTooManyWords) + "1", vocabulary_caption},
      {"no level-4 words", MergedFileText(without_level_four), std::string(txt::kTooFewWords) + "4",
       vocabulary_caption},
      {"empty file", "", std::string(txt::kTooFewWords) + "1", vocabulary_caption},
      {"only skipped lines", "#\r\n\r\n", std::string(txt::kTooFewWords) + "1", vocabulary_caption},
      {"three TABs", tab_line + "\r\n", BadLineMessage(tab_line), merged_caption},
      {"one TAB", "1\tword\r\n", BadLineMessage("1\tword"), merged_caption},
      {"level 0", "0\tw\tm\r\n", BadLineMessage("0\tw\tm"), merged_caption},
      {"level 6", "6\tw\tm\r\n", BadLineMessage("6\tw\tm"), merged_caption},
      {"blank before the digit", " 1\tw\tm\r\n", BadLineMessage(" 1\tw\tm"), merged_caption},
      {"two digits", "12\tw\tm\r\n", BadLineMessage("12\tw\tm"), merged_caption},
      {"a line of blanks is not skipped", "   \r\n", BadLineMessage("   "), merged_caption},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_FALSE(Load(c.Text));
    ExpectLoadFailure(Report_, WithMergedFileAdvice(c.Message), c.Caption);
  }

  // LoadAgain is used rather than Load, since Load would write the file back. A missing file is
  // reported as unreadable.
  std::filesystem::remove(HostPath(txt::kMergedFilePath));
  EXPECT_FALSE(LoadAgain());
  ExpectLoadFailure(Report_, WithMergedFileAdvice(std::string(txt::kFileUnreadable)),
                    merged_caption);
}

}  // namespace
}  // namespace wf::test
