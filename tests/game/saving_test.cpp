// The game's start at the title's click and its close: saving, loading, the old version's
// conversion and damaged saves.
#include "game/saving.h"

#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>

#include "game/battle_stages.h"
#include "game/game_data_check.h"
#include "support/save_file.h"
#include "tests/common/synthetic_words.h"
#include "tests/game/game_test_support.h"

namespace wf::test {
namespace {

// Each start reads the title picture and a ready merged file, so the word sources are needed only
// where a test removes that file.
class Saving : public ProgramRunTest {
 protected:
  Saving() {
    WriteTitlePicture(".");
    WriteMergedFile(".", SyntheticWords());
  }

  // A game closed on the question screen of stage 3, levels 2..4.
  static GameData QuestionRecord() {
    // The record is value-initialized, so its reserved bytes and padding are zero and byte
    // comparisons of copies are exact.
    GameData data{};
    for (int s = 1; s <= 25; ++s) {
      for (int n = 1; n <= StageWordCount[s - 1]; ++n) {
        // Lives run from 0 to 10 as (s + n) mod 11. Every word used by the pool, the missed list
        // or the question has a nonzero life; stage 12 word 104, for example, gets 116 mod 11 = 6.
        // Only words whose s + n is a multiple of 11 are sealed.
        data.Stages[s - 1].WordLife[n - 1] = static_cast<std::uint8_t>((s + n) % 11);
      }
      data.Stages[s - 1].Cleared = s < 3;
    }
    SetScreen(data, Screen::kQuestion);
    data.Stage = 3;
    data.Graded = 1;
    data.HP = 2;
    data.PoolCount = 5;
    // The pool is words 101..105 of stage 12. QuestionIndex 4 is 1-based, so the question is word
    // 104.
    for (int k = 1; k <= 5; ++k) {
      data.PoolWord[k - 1] = 100 + k;
      data.PoolStage[k - 1] = 12;
    }
    data.QuestionIndex = 4;
    data.KnownCount = 17;
    data.MissedCount = 2;
    data.MissedWord[0] = 7;
    data.MissedStage[0] = 12;
    data.MissedWord[1] = 299;
    data.MissedStage[1] = 13;
    // The rows hold words 291..298, except row 6, which carries the question's word 104 and
    // matches CorrectChoice 6.
    for (int k = 1; k <= 8; ++k) data.Choices[k - 1] = 290 + k;
    data.Choices[5] = 104;
    data.QuestionStage = 12;
    data.CorrectChoice = 6;
    data.LevelFrom = 2;
    data.LevelTo = 4;
    return data;
  }

  // Writes a save directly, before any start, so a test can plant a record or an old-size file;
  // SaveData adds the check bytes.
  static void Save(const GameData& data, std::size_t size = kGameDataSizeVer3) {
    ASSERT_EQ(SaveFile::SaveData(&data, size), txt::kSuccess);
  }

  // Compares every byte, reserved fields included.
  static bool SameBytes(const GameData& a, const GameData& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }

  // A run that starts a new game, takes over record and closes, saving it with its boxes.
  void SaveByClosing(const GameData& record) {
    StartAndClickTitle();
    // The title click must have loaded a game before its record can be replaced.
    ASSERT_TRUE(Run_->GameLoaded());
    Record() = record;
    // Only the close's boxes stay recorded for Texts and Captions.
    Platform_.ClearRecordings();
    Close();
  }

  // A start whose save is not taken: the start ends the program with a failure and leaves the
  // title's empty record.
  void ExpectStartEndedWithFailure() const {
    EXPECT_TRUE(Platform_.Terminating());
    EXPECT_NE(Run_->ExitStatus(), 0);
    EXPECT_FALSE(Run_->GameLoaded());
    EXPECT_EQ(ScreenOf(Record()), Screen::kTitle) << "the record was never taken over";
  }

  // The refusal of a save that loads neither way, then the offer to keep it aside, declined
  // (the headless default): the program ends as it always did. Only the offer speaks of the
  // end, as what "No" does.
  void ExpectRefusedAndDeclined() const {
    ASSERT_EQ(Texts(),
              (std::vector<std::string>{"ロードに失敗しました。", ToUtf8(txt::kKeepDamagedSave)}));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"save.dat", "save.dat"}));
    EXPECT_EQ(Platform_.Messages()[0].Buttons, MessageButtons::kOk);
    EXPECT_EQ(Platform_.Messages()[1].Buttons, MessageButtons::kYesNo);
    ExpectStartEndedWithFailure();
    // Counting the directory entries shows that a declined offer leaves no kept copy, no temporary
    // file and no saveVer2.dat behind.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++files;
    EXPECT_EQ(files, 2u) << "only dat/ and save.dat";
  }
};

TEST_F(Saving, WithoutASaveTheFirstStartIsANewGameOnTheRangeSettings) {
  StartAndClickTitle();
  EXPECT_TRUE(Run_->GameLoaded());
  EXPECT_TRUE(Platform_.Messages().empty());
  const GameData& record = Record();
  EXPECT_EQ(ScreenOf(record), Screen::kRangeSettings);
  EXPECT_EQ(record.Stage, 1);
  EXPECT_EQ(record.LevelFrom, 1);
  EXPECT_EQ(record.LevelTo, 3);
  for (int s = 1; s <= 25; ++s) {
    EXPECT_EQ(record.Stages[s - 1].Cleared, 0);
    for (int n = 1; n <= 400; ++n) {
      // Each word of a stage starts at life 1, and the slots past the stage's word count stay 0.
      ASSERT_EQ(record.Stages[s - 1].WordLife[n - 1], n <= StageWordCount[s - 1] ? 1 : 0)
          << s << " " << n;
    }
  }
  // The 4660 words of levels 1..3 spread over 25 pools give pools of 186 or 187 words; the first
  // pool has 186.
  EXPECT_EQ(RunGame().BattleStages[0].Count, 186) << "pools follow levels 1..3";
  EXPECT_EQ(RunGame().Words[24].Count, 319);
  EXPECT_FALSE(std::filesystem::exists("save.dat"));
}

TEST_F(Saving, TheCloseShowsBothBoxesWritesThePayloadWithCheckBytesAndEnds) {
  SaveByClosing(QuestionRecord());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"セーブします。", "セーブしました。"}));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"save.dat", "save.dat"}));
  const std::string file = ReadFile("save.dat");
  ASSERT_EQ(file.size(), 110102u);
  // The file is the record followed by its check bytes. These are recomputed here from the loaded
  // record and must match the tail.
  EXPECT_EQ(std::memcmp(file.data(), &Record(), sizeof(GameData)), 0);
  const SaveFile::CheckBytes check = SaveFile::SaveCheckBytes(
      std::span(reinterpret_cast<const std::uint8_t*>(&Record()), sizeof(GameData)));
  EXPECT_EQ(file.substr(sizeof(GameData)), std::string(check.begin(), check.end()));
  EXPECT_TRUE(Platform_.Terminating());
  EXPECT_EQ(Run_->ExitStatus(), 0);
}

TEST_F(Saving, ARoundTripReproducesEveryByteIncludingTheQuestionOnScreen) {
  const GameData saved = QuestionRecord();
  SaveByClosing(saved);
  StartAndClickTitle();
  EXPECT_TRUE(Run_->GameLoaded());
  EXPECT_TRUE(Platform_.Messages().empty());
  EXPECT_TRUE(SameBytes(Record(), saved));
  // Level 2 starts at source stage 4, so the first pool of levels 2..4 begins there.
  EXPECT_EQ(RunGame().BattleStages[0].SourceStage[0], 4)
      << "pools rebuilt from the saved levels 2..4";
  ASSERT_EQ(Platform_.Speech().size(), 1u) << "the question on screen is spoken as a new one";
  // Words[11].Words[103] is word 104 of stage 12, the question on screen.
  EXPECT_EQ(Platform_.Speech()[0].Word, RunGame().Words[11].Words[103]);
}

TEST_F(Saving, ReservedBytesAreIgnoredOnReadingAndWrittenAsZero) {
  GameData record = QuestionRecord();
  // The reserved bytes are nonzero only in the file. The check bytes cover them, so the load
  // accepts the file and then clears them.
  record.Reserved1[1] = 7;
  record.Reserved2[0] = 9;
  Save(record);
  StartAndClickTitle();
  EXPECT_TRUE(Run_->GameLoaded());
  EXPECT_EQ(Record().Reserved1[1], 0);
  EXPECT_EQ(Record().Reserved2[0], 0);
  // The loaded record equals the unspoiled record, because that record's reserved bytes are zero.
  EXPECT_TRUE(SameBytes(Record(), QuestionRecord()));

  Platform_.ClearRecordings();
  Close();
  const std::string file = ReadFile("save.dat");
  ASSERT_EQ(file.size(), 110102u);
  // offsetof finds the reserved bytes at their place in the payload written by the close.
  EXPECT_EQ(file[offsetof(GameData, Reserved1) + 1], 0);
  EXPECT_EQ(file[offsetof(GameData, Reserved2)], 0);
}

TEST_F(Saving, AFailedSaveOffersARetry) {
  StartAndClickTitle();
  Record() = QuestionRecord();
  Platform_.ClearRecordings();
  // The lambda captures nothing, so the count lives in a static. It is reset here because it keeps
  // its value across runs.
  static int opens = 0;
  opens = 0;
  SaveFileOps failing_once = SaveFile::DefaultFileOps();
  failing_once.OpenForWriting = [](const char* path) {
    // Only the first open fails; the retry opens through the default operation.
    return ++opens == 1 ? -1 : SaveFile::DefaultFileOps().OpenForWriting(path);
  };
  SaveFile::SetFileOps(failing_once);
  // The first answer closes the announcing box, and the second accepts the retry.
  Platform_.QueueAnswer(MessageAnswer::kOk);
  Platform_.QueueAnswer(MessageAnswer::kYes);
  Close();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"セーブします。",
                                               "セーブに失敗しました。もう一度試みますか？",
                                               "セーブしました。"}));
  EXPECT_EQ(Platform_.Messages()[1].Buttons, MessageButtons::kYesNo);
  EXPECT_EQ(ReadFile("save.dat").size(), 110102u);
  EXPECT_TRUE(Platform_.Terminating());
  EXPECT_EQ(Run_->ExitStatus(), 0);
}

TEST_F(Saving, AnsweringNoGivesUpAndKeepsThePreviousSave) {
  SaveByClosing(QuestionRecord());
  const std::string previous = ReadFile("save.dat");
  StartAndClickTitle();
  Record().Stage = 9;
  Platform_.ClearRecordings();
  SaveFileOps failing = SaveFile::DefaultFileOps();
  // Every rename fails, so each save attempt fails at its last step.
  failing.Rename = [](const char*, const char*) { return -1; };
  SaveFile::SetFileOps(failing);
  Close();  // the retry box is answered No by default
  EXPECT_EQ(Texts(), (std::vector<std::string>{"セーブします。",
                                               "セーブに失敗しました。もう一度試みますか？"}));
  // The earlier file survives byte for byte, and the temporary file is not left behind.
  EXPECT_TRUE(ReadFile("save.dat") == previous);
  EXPECT_FALSE(std::filesystem::exists("save.dat.tmp"));
  EXPECT_TRUE(Platform_.Terminating()) << "the program still ends";
}

TEST_F(Saving, AVer2SaveIsConvertedOnceWithItsThreeBoxes) {
  GameData old = QuestionRecord();
  // The level fields are zeroed, and the Ver2 size makes the planted file 4 bytes shorter than a
  // Ver3 save.
  old.LevelFrom = 0;
  old.LevelTo = 0;
  Save(old, kGameDataSizeVer2);
  const std::string old_file = ReadFile("save.dat");
  ASSERT_EQ(old_file.size(), 110098u);

  StartAndClickTitle();
  EXPECT_TRUE(Run_->GameLoaded());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"セーブフォーマットVer2でロードしました。",
                                               "save.datからsaveVer2.datへ複製しました。",
                                               "セーブフォーマットVer3で保存しました。"}));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"save.dat", "saveVer2.dat", "save.dat"}));
  // The Ver2 bytes are copied unchanged to saveVer2.dat, and save.dat is rewritten at the Ver3
  // size.
  EXPECT_TRUE(ReadFile("saveVer2.dat") == old_file);
  EXPECT_EQ(ReadFile("save.dat").size(), 110102u);
  GameData expected = QuestionRecord();
  // The conversion sets the range to all five levels and keeps every other field.
  expected.LevelFrom = 1;
  expected.LevelTo = 5;
  EXPECT_TRUE(SameBytes(Record(), expected));
  // The pools now cover all 7454 words of the five levels, so they hold 298 or 299 words; the last
  // one has 299.
  EXPECT_EQ(RunGame().BattleStages[24].Count, 299) << "pools of levels 1..5";

  StartAndClickTitle();
  EXPECT_TRUE(Platform_.Messages().empty()) << "the next start loads the converted file";
  EXPECT_TRUE(SameBytes(Record(), expected));
}

TEST_F(Saving, AFailedCopyOfTheVer2FileEndsTheProgramAndKeepsIt) {
  Save(QuestionRecord(), kGameDataSizeVer2);
  const std::string old_file = ReadFile("save.dat");
  // A directory under the name saveVer2.dat means no file can be written there, so the copy fails.
  std::filesystem::create_directories("saveVer2.dat/blocked");
  StartAndClickTitle();
  ExpectStartEndedWithFailure();
  EXPECT_EQ(
      Texts(),
      (std::vector<std::string>{
          "セーブフォーマットVer2でロードしました。",
          "save.datからsaveVer2.datへの複製に失敗しました。\r\nアプリケーションを終了します。"}));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"save.dat", "saveVer2.dat"}));
  EXPECT_TRUE(ReadFile("save.dat") == old_file);
}

TEST_F(Saving, AFailedSaveOfTheConvertedGameEndsTheProgram) {
  Save(QuestionRecord(), kGameDataSizeVer2);
  const std::string old_file = ReadFile("save.dat");
  // The copy to saveVer2.dat is made durable as well; the save after it fails.
  static int fsyncs;
  // The counter is reset because a static keeps its value across runs of the test.
  fsyncs = 0;
  SaveFileOps failing = SaveFile::DefaultFileOps();
  // The first fsync, for the copy, goes through; every later one fails, so the save after the copy
  // fails.
  failing.Fsync = [](int fd) { return ++fsyncs == 1 ? SaveFile::DefaultFileOps().Fsync(fd) : -1; };
  SaveFile::SetFileOps(failing);
  StartAndClickTitle();
  ExpectStartEndedWithFailure();
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"セーブフォーマットVer2でロードしました。",
                                      "save.datからsaveVer2.datへ複製しました。",
                                      "セーブに失敗しました。アプリケーションを終了します。"}));
  EXPECT_EQ(Captions(), (std::vector<std::string>{"save.dat", "saveVer2.dat", "save.dat"}));
  EXPECT_TRUE(ReadFile("save.dat") == old_file) << "the failed conversion left the old file";
}

TEST_F(Saving, ADamagedSaveEndsTheProgramAndIsLeftAsItWas) {
  Save(QuestionRecord());
  std::string file = ReadFile("save.dat");
  // Flipping one bit makes the check bytes disagree. The loop below also tries a truncated file
  // and an empty one.
  file[5000] = static_cast<char>(file[5000] ^ 1);
  WriteFile("save.dat", file);
  for (const std::string& damaged : {file, file.substr(0, 1000), std::string()}) {
    WriteFile("save.dat", damaged);
    StartAndClickTitle();
    ExpectRefusedAndDeclined();
    EXPECT_TRUE(ReadFile("save.dat") == damaged);
    EXPECT_FALSE(std::filesystem::exists("saveVer2.dat"));
  }
}

TEST_F(Saving, ADamagedSaveCanBeKeptAsideForANewGame) {
  Save(QuestionRecord());
  std::string damaged = ReadFile("save.dat");
  damaged[5000] = static_cast<char>(damaged[5000] ^ 1);
  WriteFile("save.dat", damaged);
  // Ok closes the refusal box, and Yes accepts keeping the damaged file aside.
  Platform_.QueueAnswer(MessageAnswer::kOk);
  Platform_.QueueAnswer(MessageAnswer::kYes);
  StartAndClickTitle();
  EXPECT_TRUE(Run_->GameLoaded());
  EXPECT_FALSE(Platform_.Terminating());
  EXPECT_EQ(ScreenOf(Record()), Screen::kRangeSettings) << "a new game";
  // The damaged file was moved aside, so the new game starts without a save.
  EXPECT_FALSE(std::filesystem::exists("save.dat"));
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().filename().string().starts_with("save.dat.damaged-")) {
      kept.push_back(entry.path());
    }
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(ReadFile(kept[0]) == damaged) << "kept byte for byte";
  const std::string name = kept[0].filename().string();
  // The name ends in a fixed-width date and time stamp.
  ASSERT_EQ(name.size(), std::string("save.dat.damaged-YYYYMMDD-HHMMSS").size()) << name;
  ASSERT_EQ(Texts().size(), 3u);
  EXPECT_EQ(Texts()[2], ToUtf8(txt::kKeptDamagedSave) + name);
}

TEST_F(Saving, AKeptDamagedSaveNeverReplacesAnEarlierOne) {
  // 2026-01-02 03:04:05 local time.
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0. tm_isdst -1 lets mktime decide daylight saving, so
  // the stamp follows local time.
  local.tm_year = 126;
  local.tm_mon = 0;
  local.tm_mday = 2;
  local.tm_hour = 3;
  local.tm_min = 4;
  local.tm_sec = 5;
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  const std::string first = "save.dat.damaged-20260102-030405";
  WriteFile(first, "earlier");
  WriteFile(first + "-2", "earlier 2");
  WriteFile("save.dat", "damaged");
  // The plain name and the -2 suffix are taken, so the next free name, -3, is used; neither
  // earlier file is overwritten.
  EXPECT_EQ(KeepDamagedSave("save.dat", when), first + "-3");
  EXPECT_EQ(ReadFile(first), "earlier");
  EXPECT_EQ(ReadFile(first + "-2"), "earlier 2");
  EXPECT_EQ(ReadFile(first + "-3"), "damaged");
  EXPECT_FALSE(std::filesystem::exists("save.dat"));

  // save.dat was already moved, so a second call has nothing to keep and returns an empty name.
  EXPECT_EQ(KeepDamagedSave("save.dat", when), "") << "nothing left to keep";
}

// Each case turns one field of a valid record impossible; the check bytes are right.
struct ImpossibleCase {
  const char* Name;
  // Turns a valid record into the case's record. It is a plain function pointer, so every case
  // lambda captures nothing.
  void (*Spoil)(GameData&);
};

// Save computes the check bytes over the spoiled record, so each refusal comes from the field
// check and not from damage.
TEST_F(Saving, ARecordWithAnImpossibleFieldIsRefusedLikeADamagedOne) {
  const std::vector<ImpossibleCase> cases = {
      {"ScreenState 0", [](GameData& d) { d.ScreenState = 0; }},
      {"ScreenState 1 (title)", [](GameData& d) { SetScreen(d, Screen::kTitle); }},
      {"ScreenState 11", [](GameData& d) { d.ScreenState = 11; }},
      {"Stage 0", [](GameData& d) { d.Stage = 0; }},
      {"Stage 27", [](GameData& d) { d.Stage = 27; }},
      {"PoolCount negative", [](GameData& d) { d.PoolCount = -1; }},
      {"PoolCount 10001", [](GameData& d) { d.PoolCount = 10001; }},
      {"MissedCount 10001", [](GameData& d) { d.MissedCount = 10001; }},
      {"MissedCount negative", [](GameData& d) { d.MissedCount = -5; }},
      {"PoolCount and MissedCount together above 10000",
       [](GameData& d) {
         // Five pool words plus 9996 missed words make 10001 entries, one over the joint limit.
         // The entries are filled so the missed list itself is well formed.
         d.MissedCount = 9996;
         for (int k = 0; k < 9996; ++k) {
           d.MissedWord[k] = 1;
           d.MissedStage[k] = 1;
         }
       }},
      {"KnownCount negative", [](GameData& d) { d.KnownCount = -1; }},
      {"KnownCount 10001", [](GameData& d) { d.KnownCount = 10001; }},
      {"QuestionIndex 0", [](GameData& d) { d.QuestionIndex = 0; }},
      {"QuestionIndex past the pool", [](GameData& d) { d.QuestionIndex = 6; }},
      {"QuestionIndex two past the pool on the answer screen",
       [](GameData& d) {
         SetScreen(d, Screen::kAnswer);
         // On the answer screen the index may be one past the pool, as the accepted cases show,
         // but not two past it.
         d.QuestionIndex = 7;
       }},
      {"pool stage 0", [](GameData& d) { d.PoolStage[2] = 0; }},
      {"pool stage 26", [](GameData& d) { d.PoolStage[4] = 26; }},
      {"pool word 0", [](GameData& d) { d.PoolWord[0] = 0; }},
      {"pool word beyond its stage", [](GameData& d) { d.PoolWord[0] = 300; }},
      {"missed stage 26", [](GameData& d) { d.MissedStage[1] = 26; }},
      {"missed word beyond its stage", [](GameData& d) { d.MissedWord[1] = 300; }},
      {"missed word negative", [](GameData& d) { d.MissedWord[0] = -1; }},
      {"WordLife 11", [](GameData& d) { d.Stages[24].WordLife[399] = 11; }},
      {"WordLife 255", [](GameData& d) { d.Stages[0].WordLife[0] = 255; }},
      {"QuestionStage 0", [](GameData& d) { d.QuestionStage = 0; }},
      {"QuestionStage 26", [](GameData& d) { d.QuestionStage = 26; }},
      {"CorrectChoice 0", [](GameData& d) { d.CorrectChoice = 0; }},
      {"CorrectChoice 9", [](GameData& d) { d.CorrectChoice = 9; }},
      {"choice 0", [](GameData& d) { d.Choices[0] = 0; }},
      {"choice beyond the question's stage", [](GameData& d) { d.Choices[7] = 300; }},
      {"choice on the answer screen",
       [](GameData& d) {
         SetScreen(d, Screen::kAnswer);
         d.Choices[7] = -3;
       }},
      {"nightfall with nothing missed",
       [](GameData& d) {
         SetScreen(d, Screen::kNightfall);
         d.PoolCount = 0;
         d.MissedCount = 0;
       }},
      {"sealed word in the pool", [](GameData& d) { d.Stages[11].WordLife[100] = 0; }},
      {"sealed word in the missed list",
       [](GameData& d) {
         SetScreen(d, Screen::kNightfall);
         d.PoolCount = 0;
         // Stage 13 word 299 is the second missed word.
         d.Stages[12].WordLife[298] = 0;
       }},
      {"question judged against a sealed word of another stage",
       [](GameData& d) {
         d.QuestionStage = 13;
         // With QuestionStage 13, the question's word 104 is read from stage 13, where it is now
         // sealed.
         d.Stages[12].WordLife[103] = 0;
       }},
      {"HP -5", [](GameData& d) { d.HP = -5; }},
      {"HP INT_MIN", [](GameData& d) { d.HP = INT32_MIN; }},
      {"HP INT_MAX", [](GameData& d) { d.HP = INT32_MAX; }},
      {"HP 4", [](GameData& d) { d.HP = 4; }},
      {"HP 0 on the question screen", [](GameData& d) { d.HP = 0; }},
      {"Graded 7", [](GameData& d) { d.Graded = 7; }},
      {"Cleared 5", [](GameData& d) { d.Stages[4].Cleared = 5; }},
      {"QuestionStage not the stage of the pool entry", [](GameData& d) { d.QuestionStage = 13; }},
      {"correct row not the pool's word", [](GameData& d) { d.Choices[5] = 105; }},
      {"correct row moved off the pool's word",
       [](GameData& d) {
         d.CorrectChoice = 1;  // Choices[1] is 291, the pool's word 104 sits on row 6
       }},
      {"two equal choices", [](GameData& d) { d.Choices[0] = d.Choices[7]; }},
      {"two equal choices on the answer screen",
       [](GameData& d) {
         SetScreen(d, Screen::kAnswer);
         d.Choices[1] = d.Choices[5];
       }},
      {"a word twice in the pool", [](GameData& d) { d.PoolWord[4] = d.PoolWord[0]; }},
      {"a word both in the pool and in the missed list",
       [](GameData& d) {
         d.MissedWord[1] = d.PoolWord[2];
         d.MissedStage[1] = d.PoolStage[2];
       }},
      {"more known and waiting words than the five levels hold",
       [](GameData& d) { d.KnownCount = 7454 - 5 - 2 + 1; }},
      {"LevelFrom 0", [](GameData& d) { d.LevelFrom = 0; }},
      {"LevelTo 6", [](GameData& d) { d.LevelTo = 6; }},
      {"levels reversed",
       [](GameData& d) {
         d.LevelFrom = 4;
         d.LevelTo = 3;
       }},
  };
  // Each case spoils a fresh copy, and the saved file must survive the refusal unchanged.
  for (const ImpossibleCase& c : cases) {
    SCOPED_TRACE(c.Name);
    GameData record = QuestionRecord();
    c.Spoil(record);
    // The check itself must name a field before the start is tried.
    EXPECT_FALSE(FindImpossibleField(record).empty());
    Save(record);
    const std::string file = ReadFile("save.dat");
    StartAndClickTitle();
    ExpectRefusedAndDeclined();
    EXPECT_TRUE(ReadFile("save.dat") == file);
  }
}

TEST_F(Saving, RecordsAtTheEdgesOfTheirRangesAreAccepted) {
  const std::vector<ImpossibleCase> cases = {
      {"as built", [](GameData&) {}},
      {"stage Another", [](GameData& d) { d.Stage = 26; }},
      {"WordLife 10 everywhere",
       [](GameData& d) {
         // memset fills all 400 slots of every stage, so lives of 10 past a stage's word count are
         // accepted as well.
         for (auto& stage : d.Stages) std::memset(stage.WordLife, 10, sizeof stage.WordLife);
       }},
      {"answer screen after the last question left the pool",
       [](GameData& d) {
         SetScreen(d, Screen::kAnswer);
         // The index is one past the 5-word pool, as after the last question leaves the pool.
         d.QuestionIndex = 6;
       }},
      {"answer screen after the hit that sealed the question's word",
       [](GameData& d) {
         SetScreen(d, Screen::kAnswer);
         // Sealing word 104 takes it out of the pool: the last entry, 105, moves into its slot and
         // the count drops to 4.
         d.Stages[11].WordLife[103] = 0;
         d.PoolWord[3] = 105;
         d.PoolCount = 4;
       }},
      {"answer screen with an empty pool",
       [](GameData& d) {
         SetScreen(d, Screen::kAnswer);
         d.PoolCount = 0;
         d.QuestionIndex = 1;
       }},
      {"stage select ignores the question fields",
       [](GameData& d) {
         SetScreen(d, Screen::kStageSelect);
         d.QuestionIndex = -4;
         d.CorrectChoice = 0;
         d.QuestionStage = 0;
       }},
      {"stale pool entries beyond the count",
       [](GameData& d) {
         // Entry 6 lies past PoolCount 5, so its contents are not checked.
         d.PoolWord[5] = -1;
         d.PoolStage[5] = 200;
       }},
      {"the stage Another over every level, its words split between pool and missed list",
       [](GameData& d) {
         SetScreen(d, Screen::kNightfall);
         d.Stage = 26;
         d.LevelFrom = 1;
         d.LevelTo = 5;
         d.PoolCount = 2500;
         d.MissedCount = 7454 - 2500 - 4;
         d.KnownCount = 4;
         // All 7454 words are walked stage by stage. The first 4 are sealed and known, the next
         // 2500 go to the pool and the other 4950 to the missed list, 7450 entries within the
         // joint limit.
         int k = 0;
         for (int s = 1; s <= 25; ++s) {
           for (int n = 1; n <= StageWordCount[s - 1]; ++n, ++k) {
             d.Stages[s - 1].WordLife[n - 1] = k < 4 ? 0 : 1;
             if (k < 4) continue;
             const int entry = k - 4;
             if (entry < 2500) {
               d.PoolWord[entry] = n;
               d.PoolStage[entry] = static_cast<std::uint8_t>(s);
             } else {
               d.MissedWord[entry - 2500] = n;
               d.MissedStage[entry - 2500] = static_cast<std::uint8_t>(s);
             }
           }
         }
       }},
      {"the answer screen after the third miss",
       [](GameData& d) {
         SetScreen(d, Screen::kAnswer);
         // HP 0 is accepted on the answer screen but refused on the question screen.
         d.HP = 0;
       }},
      {"a retry run", [](GameData& d) { d.Graded = 0; }},
      {"every stage cleared",
       [](GameData& d) {
         for (auto& stage : d.Stages) stage.Cleared = 1;
       }},

      {"single level 5", [](GameData& d) { d.LevelFrom = d.LevelTo = 5; }},
  };
  for (const ImpossibleCase& c : cases) {
    SCOPED_TRACE(c.Name);
    GameData record = QuestionRecord();
    c.Spoil(record);
    EXPECT_EQ(FindImpossibleField(record), "");
    Save(record);
    StartAndClickTitle();
    EXPECT_TRUE(Run_->GameLoaded());
    EXPECT_TRUE(Platform_.Messages().empty());
    EXPECT_TRUE(SameBytes(Record(), record));
  }
}

TEST_F(Saving, AVer2RecordWithAnImpossibleFieldIsNotConverted) {
  GameData old = QuestionRecord();
  // The field check runs before any conversion, so no Ver2 copy is made.
  old.PoolStage[0] = 40;
  Save(old, kGameDataSizeVer2);
  StartAndClickTitle();
  ExpectRefusedAndDeclined();
  EXPECT_FALSE(std::filesystem::exists("saveVer2.dat"));
}

TEST_F(Saving, TheMergedFileIsBuiltWhenMissingAndStartUpStopsAtItsFirstError) {
  std::filesystem::remove(HostPath(txt::kMergedFilePath));
  // With the merged file removed, the first start builds it from these sources.
  WriteWordSources(".", SyntheticWords(), 8000);
  StartAndClickTitle();
  EXPECT_TRUE(Run_->GameLoaded());
  EXPECT_TRUE(std::filesystem::exists(HostPath(txt::kMergedFilePath)));
  EXPECT_EQ(ScreenOf(Record()), Screen::kRangeSettings);

  // A broken merged file ends the start before the save is looked at.
  WriteFile(HostPath(txt::kMergedFilePath), "9\tbad\tline\r\n");
  // A valid save is present, yet the only box shown is the merged-file error.
  Save(QuestionRecord());
  StartAndClickTitle();
  ExpectOneFatalBox(Platform_, *Run_,
                    BadLineMessage("9\tbad\tline") + "\r\n" + std::string(txt::kMergedFileAdvice),
                    LoadErrorCaption(txt::kMergedFilePath));
  ExpectStartEndedWithFailure();
}

}  // namespace
}  // namespace wf::test
