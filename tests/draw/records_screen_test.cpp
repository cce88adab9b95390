// The records screen over the stage select: its figures for a known record, the bars' lengths,
// the ways in and out, that it leaves the record and the stage select as they were, and that
// the stage select's own picture is untouched by its button.
#include "draw/records_screen.h"

#include <cstring>
#include <memory>
#include <utility>

#include "draw/stage_select_screen.h"
#include "game/saving.h"
#include "shell/key_table.h"
#include "support/save_file.h"
#include "tests/common/progress_fixture.h"
#include "tests/draw/screen_test.h"
#include "tests/game/battle_fixture.h"
#include "texts.h"

namespace wf::test {
namespace {

// A point on the records button of the stage select, used for both direct and queued clicks.
constexpr std::pair<int, int> kRecordsPoint{505, 410};

// The copy takes Stride * Height bytes, row padding included, so two copies are equal only if the
// whole buffer is unchanged.
std::vector<std::uint8_t> Bytes(const OffscreenBitmap& bitmap) {
  const ConstPixelSurface surface = bitmap.Surface();
  return {surface.Pixels, surface.Pixels + surface.Stride * surface.Height};
}

std::vector<std::uint8_t> WindowBytes(const HeadlessPlatform& host) {
  const ConstPixelSurface surface = host.Window();
  return {surface.Pixels, surface.Pixels + surface.Stride * surface.Height};
}

class RecordsScreen : public ScreenTest {
 protected:
  // Words, progress and pools are set up before the stage select is shown, so its first draw and
  // the records both see the fixture record.
  RecordsScreen() {
    PlaceSyntheticWords(Dictionaries_);
    SetProgressFixture(CurrentGame_);
    BuildBattleStages(CurrentGame_, BattleStages_);
    Program_->ShowScreen(Screen::kStageSelect);
  }
  // Raw bytes of the whole game record, used to prove that opening and closing the records changes
  // nothing in it.
  std::vector<std::uint8_t> RecordBytes() const {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&CurrentGame_);
    return {bytes, bytes + sizeof(GameData)};
  }
  // Sends a key through the key table and returns whether any handler took it.
  bool RecordsKey(const KeyPress& key) { return KeyTable::Dispatch(*Program_, key); }
  bool RecordsShown() const { return Session_.RecordsShown; }
  // The recorded draws are cleared first, and the plain R key, with neither modifier set, must
  // open the records.
  void Open() {
    Host_.Drawn.clear();
    Program_->OnKeyDown({'r', false, false});
    ASSERT_TRUE(Session_.RecordsShown);
  }
  std::vector<std::string> TextsStartingWith(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& text : TextsOn(Session_.MainBitmap)) {
      if (text.starts_with(prefix)) found.push_back(text);
    }
    return found;
  }
};

TEST_F(RecordsScreen, ShowsTheCountsOfEveryLevelAndTheClearedStages) {
  Open();
  for (const char* text :
       {"記録", "出題範囲：中学必修～大学受験", "封印", "未封印", "範囲外", "中学必修", "大学上級",
        "393 50%", "0 0%", "1778 100%", "152 10%", "1368 90%", "1274 100%",
        "クリアしたステージ：3 / 25", "苦手な単語", "クリックまたはEscで戻る"}) {
    EXPECT_TRUE(DrawnOn(Session_.MainBitmap, Sj(text))) << text;
  }
  // Level 1's three cells in order: sealed, alive, outside.
  const std::vector<std::string> texts = TextsOn(Session_.MainBitmap);
  // The three texts after level 1's name are its cells, in order: sealed, alive and outside the
  // range.
  const auto level1 = std::find(texts.begin(), texts.end(), Sj("中学必修"));
  // This guards the slice below so that it cannot run past the end of the texts.
  ASSERT_LE(level1 + 4, texts.end());
  EXPECT_EQ(std::vector<std::string>(level1 + 1, level1 + 4),
            (std::vector<std::string>{"393 50%", "393 50%", "0 0%"}));
  // The records are drawn only on the main bitmap; the back bitmap keeps the stage select.
  EXPECT_FALSE(DrawnOn(Session_.BackBitmap, Sj("苦手な単語")))
      << "the stage select's picture is kept";
}

TEST_F(RecordsScreen, ListsTheHardestMissedWordsOfTheRangeInOrder) {
  Open();
  // Only words whose life rose above the start: the rest of the range is at life 1 or sealed.
  EXPECT_EQ(TextsStartingWith("LP"),
            (std::vector<std::string>{"LP10", "LP9", "LP9", "LP4", "LP3"}));
  std::vector<std::string> want_words;
  for (const int index : kHardestSyntheticIndex) want_words.push_back(SyntheticWordName(index));
  // Only the first five of the hardest indexes are listed, matching the five lines that start with
  // LP.
  want_words.resize(5);
  std::vector<std::string> shown_words;
  for (const std::string& text : TextsOn(Session_.MainBitmap)) {
    // Texts of exactly five lowercase letters are taken as shown word names; the other texts on
    // the screen do not pass this filter.
    if (text.size() == 5 &&
        text.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos)
      shown_words.push_back(text);
  }
  EXPECT_EQ(shown_words, want_words);
  EXPECT_TRUE(DrawnOn(Session_.MainBitmap, SyntheticMeaning(kHardestSyntheticIndex[0])));
  // Index 7454 - 1274 = 6180 = 786 + 1778 + 2096 + 1520 is the first word after level 4, which
  // lies outside the range 1 to 3.
  EXPECT_FALSE(DrawnOn(Session_.MainBitmap, SyntheticWordName(7454 - 1274)))
      << "level 5 is outside";
}

TEST_F(RecordsScreen, ANewGameHasNoHardWordsYetAndAOneLevelRangeNamesItOnce) {
  NewGame(CurrentGame_);
  // With a single level, the range line names that level once instead of giving two ends.
  CurrentGame_.LevelFrom = CurrentGame_.LevelTo = 2;
  BuildBattleStages(CurrentGame_, BattleStages_);
  Program_->ShowScreen(Screen::kStageSelect);
  Open();
  EXPECT_TRUE(TextsStartingWith("LP").empty());
  EXPECT_TRUE(
      DrawnOn(Session_.MainBitmap, Sj("まだ苦手な単語はない（まちがえた単語がここに並ぶ）")));
  EXPECT_FALSE(DrawnOn(Session_.MainBitmap, Sj("出題範囲の単語はすべて封印した！")));
  EXPECT_TRUE(DrawnOn(Session_.MainBitmap, Sj("出題範囲：高校必修")));
}

TEST_F(RecordsScreen, ShowsWhetherTheWordsAreSpoken) {
  for (const bool on : {true, false}) {
    Session_.SpeechOn = on;
    Open();
    EXPECT_TRUE(
        DrawnOn(Session_.MainBitmap, Sj(on ? "単語の読み上げ：オン" : "単語の読み上げ：オフ")));
    EXPECT_FALSE(
        DrawnOn(Session_.MainBitmap, Sj(on ? "単語の読み上げ：オフ" : "単語の読み上げ：オン")));
    // Escape closes the records, so the next Open can show them again with the other setting.
    Program_->OnKeyDown({kKeyEscape, false, false});
    EXPECT_FALSE(Session_.RecordsShown);
  }
}

TEST_F(RecordsScreen, WithEveryWordOfTheRangeSealedTheListSaysSo) {
  // A word life of 0 is sealed. Zeroing every word life of stages 1 to 16 seals every word of the
  // fixture's range, as level 3 showing 100% confirms.
  for (int s = 1; s <= 16; ++s) std::memset(CurrentGame_.Stages[s - 1].WordLife, 0, kMaxStageWords);
  Open();
  EXPECT_TRUE(TextsStartingWith("LP").empty());
  EXPECT_TRUE(DrawnOn(Session_.MainBitmap, Sj("出題範囲の単語はすべて封印した！")));
  EXPECT_TRUE(DrawnOn(Session_.MainBitmap, Sj("2096 100%")));
}

TEST_F(RecordsScreen, BarsAndMarksHaveTheLengthsAndColoursOfTheFigures) {
  Open();
  struct Case {
    int Level;
    int SealedPixels;
    int AlivePixels;  // the rest of the 300 is outside the range
  };
  // Each bar is 300 pixels wide, so the share gives its length. For example, level 1 has 50%
  // sealed, giving 150 pixels, and level 4 has 152 of 1520 sealed, giving 10% or 30 pixels. Level
  // 5 is wholly outside the range.
  const Case cases[] = {{1, 150, 150}, {2, 0, 300}, {3, 0, 300}, {4, 30, 0}, {5, 0, 0}};
  for (const Case& c : cases) {
    const Rect bar = RecordsBarRect(c.Level);
    ASSERT_EQ(bar.Width(), 300);
    for (int x = bar.Left; x < bar.Right; ++x) {
      const int offset = x - bar.Left;
      const Pixel want = offset < c.SealedPixels                   ? RecordsSealedColour
                         : offset < c.SealedPixels + c.AlivePixels ? RecordsAliveColour
                                                                   : RecordsOutsideColour;
      // Row bar.Top + 1 lies inside the bar, while bar.Right and the row above the bar lie outside
      // it and must stay white.
      ASSERT_TRUE(SamePixel(Session_.MainBitmap.Pixels[bar.Top + 1][x], want))
          << "level " << c.Level << " at " << offset;
    }
    EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[bar.Top + 1][bar.Right], PixelWhite));
    EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[bar.Top - 1][bar.Left], PixelWhite));
  }
  for (int stage = 1; stage <= 25; ++stage) {
    const Rect mark = RecordsStageMarkRect(stage);
    // The three cleared stages match the text "3 / 25" checked in the first test.
    const bool cleared = stage == 1 || stage == 2 || stage == 5;
    EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[mark.Top][mark.Left],
                          cleared ? RecordsSealedColour : MakePixel(221, 221, 221)))
        << stage;
  }
  EXPECT_LE(RecordsStageMarkRect(25).Right, 600);
}

TEST_F(RecordsScreen, OpenedByTheButtonOrROnlyAndLeftByAClickOrEscape) {
  const std::vector<std::uint8_t> record = RecordBytes();
  const std::vector<std::uint8_t> back = Bytes(Session_.BackBitmap);
  Program_->TrackMouse(0, 0);
  const std::vector<std::uint8_t> stage_select = WindowBytes(Host_);
  const Pixel sealed_bar = RecordsSealedColour;
  const Rect bar = RecordsBarRect(1);

  for (const bool by_button : {true, false}) {
    for (const bool by_escape : {false, true}) {
      SCOPED_TRACE(std::string(by_button ? "button" : "R") + (by_escape ? " Escape" : " click"));
      Host_.ClearRecordings();
      if (by_button) {
        ClickAt(kRecordsPoint.first, kRecordsPoint.second);
        EXPECT_EQ(SoundPaths(), std::vector<std::string>{std::string(txt::kWavePopon)});
      } else {
        EXPECT_TRUE(RecordsKey({'r', false, false}));
      }
      ASSERT_TRUE(RecordsShown());
      EXPECT_TRUE(SamePixel(Host_.WindowPixel(bar.Left, bar.Top + 1), sealed_bar));

      // A still picture: steps and mouse moves do nothing, every key is taken.
      const int copies = Host_.CopyCount();
      const std::vector<std::uint8_t> shown = Bytes(Session_.MainBitmap);
      Program_->OnMouseMove(300, 200);
      for (int frame = 0; frame < 5; ++frame) {
        Host_.AdvanceTime(300);
        Program_->Step();
      }
      EXPECT_EQ(Host_.CopyCount(), copies);
      EXPECT_EQ(Bytes(Session_.MainBitmap), shown);
      EXPECT_TRUE(RecordsKey({'r', false, false}));
      EXPECT_TRUE(RecordsKey({kKeyEnter, false, false}));
      EXPECT_TRUE(RecordsShown());

      if (by_escape) {
        EXPECT_TRUE(RecordsKey({kKeyEscape, false, false}));
      } else {
        ClickAt(300, 200);  // on the thumbnail: it returns and does not start the stage
      }
      // Leaving the records restores the stage select in the window at once, without waiting for a
      // mouse move.
      EXPECT_TRUE(SamePixel(Host_.WindowPixel(bar.Left, bar.Top + 1),
                            Session_.BackBitmap.Pixels[bar.Top + 1][bar.Left]))
          << "the stage select is back at once";
      Program_->OnMouseMove(0, 0);
      EXPECT_FALSE(RecordsShown());
      EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kStageSelect);
      // Besides the record, the back bitmap and the window must match byte for byte what they were
      // before the records opened.
      EXPECT_EQ(RecordBytes(), record) << "nothing changes in the record";
      EXPECT_EQ(Bytes(Session_.BackBitmap), back);
      EXPECT_EQ(WindowBytes(Host_), stage_select) << "the stage select as it was";
    }
  }
}

TEST_F(RecordsScreen, RIsOnlyForTheStageSelect) {
  // R with Ctrl or Alt is not taken, and Escape is not taken while the records are closed.
  EXPECT_FALSE(RecordsKey({'r', true, false})) << "Ctrl+R";
  EXPECT_FALSE(RecordsKey({'r', false, true})) << "Alt+R";
  EXPECT_FALSE(RecordsKey({kKeyEscape, false, false}));
  EXPECT_FALSE(RecordsShown());
  // On any other screen, R does not open the records.
  Program_->ShowScreen(Screen::kRangeSettings);
  EXPECT_FALSE(RecordsKey({'r', false, false}));
  EXPECT_FALSE(RecordsShown());
}

TEST_F(RecordsScreen, TheStageSelectPictureIsUntouchedApartFromTheButton) {
  // Flat-coloured thumbnails exist for stages 1, 2 and 25; stage 25 is marked cleared, and stages
  // 3 and 26 have no file.
  WriteBmp("dat/thumbnail01.bmp", 300, 250, std::vector<std::uint8_t>(300 * 250 * 3, 150));
  WriteBmp("dat/thumbnail02.bmp", 300, 250, std::vector<std::uint8_t>(300 * 250 * 3, 90));
  WriteBmp("dat/thumbnail25.bmp", 300, 250, std::vector<std::uint8_t>(300 * 250 * 3, 30));
  CurrentGame_.Stages[24].Cleared = 1;
  for (const int stage : {1, 2, 3, 25, 26}) {
    CurrentGame_.Stage = static_cast<std::uint8_t>(stage);
    DrawStageSelectPicture(Game_, Session_);
    const OffscreenBitmap& back = Session_.BackBitmap;
    // A copy of the picture alone, without the button, taken from the 600×450 back bitmap.
    std::vector<Pixel> without(600 * 450);
    for (int y = 0; y < 450; ++y) {
      for (int x = 0; x < 600; ++x)
        without[static_cast<std::size_t>(y * 600 + x)] = back.Pixels[y][x];
    }
    DrawStageSelect(Game_, Session_);
    int button_pixels = 0;
    for (int y = 0; y < 450; ++y) {
      for (int x = 0; x < 600; ++x) {
        const Pixel before = without[static_cast<std::size_t>(y * 600 + x)];
        const bool in_button = x >= RecordsButtonRect.Left && x < RecordsButtonRect.Right &&
                               y >= RecordsButtonRect.Top && y < RecordsButtonRect.Bottom;
        // Inside the button rect the picture must have left white. Every pixel there must then be
        // non-white after the button is drawn, so the button fills its whole rect.
        if (in_button) {
          ASSERT_TRUE(SamePixel(before, PixelWhite))
              << "stage " << stage << " draws at " << x << "," << y;
          button_pixels += !SamePixel(back.Pixels[y][x], PixelWhite);
        } else {
          ASSERT_TRUE(SamePixel(before, back.Pixels[y][x]))
              << "stage " << stage << " at " << x << "," << y;
        }
      }
    }
    EXPECT_EQ(button_pixels, RecordsButtonRect.Width() * RecordsButtonRect.Height()) << stage;
  }
}

// In the running program: keys come from the platform, and closing the window on the records
// saves as on the stage select.
TEST_F(RecordsScreen, KeysOpenAndCloseItAndClosingTheWindowSavesTheStageSelect) {
  WriteBmp("dat/title.bmp", 600, 450, std::vector<std::uint8_t>(600 * 450 * 3, 255));
  // The title picture and a merged words file let Start and the title click load a game from the
  // saved record.
  WriteMergedFile(".", SyntheticWords());
  ASSERT_TRUE(SaveRecord(CurrentGame_));
  const std::vector<std::uint8_t> record = RecordBytes();
  Program_->Start();
  Host_.QueueClick(2, 2);
  Program_->Step();
  ASSERT_TRUE(Program_->GameLoaded());
  ASSERT_EQ(RecordBytes(), record);
  // The save file is removed after loading, so any save.dat found later must come from closing the
  // window.
  std::filesystem::remove("save.dat");

  Host_.QueueKey('r');
  Program_->Step();
  ASSERT_TRUE(RecordsShown());
  Host_.QueueKey(kKeyEscape);
  Program_->Step();
  EXPECT_FALSE(RecordsShown());
  Host_.QueueClick(kRecordsPoint.first, kRecordsPoint.second);
  Program_->Step();
  ASSERT_TRUE(RecordsShown());

  Host_.QueueClose();
  // Steps until Step returns false, with at most 10 steps, so the test cannot hang.
  for (int step = 0; step < 10 && Program_->Step(); ++step) {
  }
  EXPECT_TRUE(Host_.Terminating());
  EXPECT_EQ(Program_->ExitStatus(), 0);
  auto saved = std::make_unique<GameData>();
  ASSERT_EQ(SaveFile::LoadDataFrom("save.dat", saved.get(), sizeof(GameData)), txt::kSuccess);
  EXPECT_EQ(ScreenOf(*saved), Screen::kStageSelect);
  // The saved record is byte for byte the one that was loaded, with the screen still the stage
  // select.
  EXPECT_EQ(std::memcmp(saved.get(), record.data(), sizeof(GameData)), 0);
  ASSERT_FALSE(Host_.Messages().empty());
  EXPECT_EQ(Host_.Messages().front().Text, txt::kSaving);
}

}  // namespace
}  // namespace wf::test
