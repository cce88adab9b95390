// The battle screen: row strips and their panning, hover and answer tints, the question
// click, the status texts and the red flash after a miss.
#include <cstring>

#include "draw/battle_screen.h"
#include "draw/screen_common.h"
#include "game/battle_rules.h"
#include "tests/game/battle_fixture.h"
#include "texts.h"

namespace wf::test {
namespace {

// Records every text drawn and passes it on to the headless drawing.
class TextLog : public HeadlessPlatform {
 public:
  // One DrawText call as it was made, so tests can check text, font and colour without reading
  // pixels.
  struct Drawn {
    std::string Text;
    FontSpec Spec;
    Pixel Colour;
  };
  std::vector<Drawn> Texts;
  // Logs and then forwards, so the picture drawn is the same as with the plain headless platform.
  void DrawText(const PixelSurface& target, int x, int y, std::string_view text,
                const FontSpec& spec, Pixel colour) override {
    Texts.push_back({std::string(text), spec, colour});
    HeadlessPlatform::DrawText(target, x, y, text, spec, colour);
  }
  // Returns the first logged drawing of exactly this text, or null when there is none.
  const Drawn* Find(const std::string& text) const {
    for (const Drawn& d : Texts) {
      if (d.Text == text) return &d;
    }
    return nullptr;
  }
};

// The hover tint the tests expect, built in blue, green, red order: red moved halfway to 255,
// green and blue halved. Grey 100 becomes red 177, green 50, blue 50.
Pixel Red(Pixel p) {
  return {static_cast<std::uint8_t>(p.Blue / 2), static_cast<std::uint8_t>(p.Green / 2),
          static_cast<std::uint8_t>((p.Red + 255) / 2)};
}

// The answer tint: green moved halfway to 255 and the other two halved. White stays white, so a
// strip's white edges come through unchanged.
Pixel Green(Pixel p) {
  if (SamePixel(p, PixelWhite)) return p;
  return {static_cast<std::uint8_t>(p.Blue / 2), static_cast<std::uint8_t>((p.Green + 255) / 2),
          static_cast<std::uint8_t>(p.Red / 2)};
}

Pixel Same(Pixel p) {
  return p;
}

class BattleScreen : public BattleTest {
 protected:
  // The wf:: prefix is needed because these members hide the free functions of the same name.
  void StartStage() { Program_->ShowOutcome(wf::StartStage(Game_)); }
  void AnswerChoice(int row) { Program_->ShowOutcome(wf::AnswerChoice(Game_, row)); }

  // Count of pixels of row i of MainBitmap that differ from change(strip pixel), the strip read
  // from column scroll.
  template <typename Change>
  int RowMismatches(int i, int scroll, Change change) const {
    // A row is 25 pixels high and compared over all 600 columns, so the strip must be at least
    // scroll + 600 pixels wide.
    int mismatches = 0;
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x < 600; ++x) {
        const Pixel expected = change(Session_.RowStrips[i].Pixels[y][scroll + x]);
        mismatches +=
            !SamePixel(Session_.MainBitmap.Pixels[Session_.RowRects[i].Top + y][x], expected);
      }
    }
    return mismatches;
  }

  // Compares the same coordinates in both bitmaps over a half-open rect, with Right and Bottom
  // excluded.
  int AreaMismatches(const Rect& rect, const OffscreenBitmap& reference) const {
    int mismatches = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y) {
      for (int x = rect.Left; x < rect.Right; ++x) {
        mismatches += !SamePixel(Session_.MainBitmap.Pixels[y][x], reference.Pixels[y][x]);
      }
    }
    return mismatches;
  }

  // Counts pixels in a half-open rect that are not white; zero means the area is blank.
  int NonWhite(const Rect& rect) const {
    int count = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y) {
      for (int x = rect.Left; x < rect.Right; ++x) {
        count += !SamePixel(Session_.MainBitmap.Pixels[y][x], PixelWhite);
      }
    }
    return count;
  }
};

TEST_F(BattleScreen, StripsAreAtLeastTheClientWidthWithWhiteEdgesOnAGradient) {
  struct Case {
    int Bytes, Width;
  };
  // The widths fit 10 pixels per byte plus 41, at least 600 and at most 4091. So 55 bytes give 591
  // and thus 600, 56 give 601, and 406 stay at 4091.
  for (const Case& c : {Case{0, 600}, Case{10, 600}, Case{55, 600}, Case{56, 601}, Case{100, 1041},
                        Case{405, 4091}, Case{406, 4091}, Case{200000, 4091}}) {
    OffscreenBitmap strip;
    BuildRowStrip(strip, std::string(static_cast<std::size_t>(c.Bytes), 'a'));
    EXPECT_EQ(strip.Width(), c.Width) << c.Bytes;
    EXPECT_EQ(strip.Height(), 25);
    for (int y = 0; y < 25; ++y) {
      EXPECT_TRUE(SamePixel(strip.Pixels[y][0], PixelWhite)) << y;
      EXPECT_TRUE(SamePixel(strip.Pixels[y][c.Width - 1], PixelWhite)) << y;
    }
    // The background is a grey gradient between the white edges: 220 at the top right, 200 at the
    // bottom left.
    EXPECT_TRUE(SamePixel(strip.Pixels[0][c.Width - 2], MakePixel(220, 220, 220)));
    EXPECT_TRUE(SamePixel(strip.Pixels[24][1], MakePixel(200, 200, 200)));
  }
  // A meaning that goes on past the widest strip is cut before a character, never inside one.
  OffscreenBitmap cut;
  BuildRowStrip(cut, std::string(404, 'a') + Sj("意味"));
  // 404 × 10 + 41 = 4081, so the two characters that would pass 4091 are left out whole.
  EXPECT_EQ(cut.Width(), 4081);
  EXPECT_LE(cut.Width(), kMaxRowStripWidth);

  OffscreenBitmap strip;
  BuildRowStrip(strip, Sj("意味"));
  int ink = 0;
  for (int y = 4; y < 22; ++y) {
    for (int x = 20; x < 40; ++x) ink += strip.Pixels[y][x].Red < 100;
  }
  EXPECT_GT(ink, 20) << "the text is drawn at (20, 4) in black";
}

TEST_F(BattleScreen, RowKeyNumbersSitInTheMarginBeforeTheMeaningAndNeverTouchIt) {
  const std::string meaning = Sj("意味の長い行") + std::string(60, 'a');
  OffscreenBitmap plain;
  BuildRowStrip(plain, meaning);
  // Numbers 1 to 8 may only change columns 0 to 18, and column 0 must stay white, so from column
  // 19 on the numbered strip equals the plain one.
  for (int number = 1; number <= 8; ++number) {
    OffscreenBitmap numbered;
    BuildRowStrip(numbered, meaning, number);
    ASSERT_EQ(numbered.Width(), plain.Width());
    int ink = 0;
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x < numbered.Width(); ++x) {
        const bool differs = !SamePixel(numbered.Pixels[y][x], plain.Pixels[y][x]);
        if (x >= 19) {
          ASSERT_FALSE(differs) << "number " << number << " at " << x << ", " << y;
        } else {
          ink += differs;
        }
      }
      EXPECT_TRUE(SamePixel(numbered.Pixels[y][0], PixelWhite));
    }
    EXPECT_GT(ink, 8) << "number " << number << " is not drawn";
  }
}

TEST_F(BattleScreen, TheQuestionNumbersItsRowsAndTheAnswerDoesNot) {
  StartStage();
  ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kQuestion);
  // Dark pixels in columns 1 to 18 of a strip, the margin between the white edge and the meaning.
  const auto margin_ink = [&](int row) {
    int ink = 0;
    for (int y = 0; y < 25; ++y) {
      for (int x = 1; x < 19; ++x) ink += Session_.RowStrips[row].Pixels[y][x].Red < 150;
    }
    return ink;
  };
  // The last argument chooses the question drawing with row numbers; false gives the answer
  // drawing, whose margins stay empty.
  DrawQuestionBase(Game_, Session_, true);
  for (int row = 1; row <= 8; ++row) EXPECT_GT(margin_ink(row), 8) << row;
  DrawQuestionBase(Game_, Session_, false);
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(margin_ink(row), 0) << row;
}

TEST_F(BattleScreen, AMouseMoveRedrawLeavesNothingOfTheLastPictureOutsideTheRows) {
  StartStage();
  ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kQuestion);
  // Row 4 drawn from a scroll offset beyond its strip's end covers only its left part.
  Session_.RowStrips[4].SetSize(1000, 25);
  Session_.RowStrips[4].Fill(PixelBlack);
  Session_.RowScroll[4] = 700;
  // An odd fill colour shows any pixel the redraw leaves untouched.
  Session_.MainBitmap.Fill(MakePixel(1, 2, 3));
  // With the mouse in the bottom-right corner, row 2 is expected untinted from column 0.
  Session_.MouseX = 599;
  Session_.MouseY = 449;
  QuestionRedraw(Session_);
  int leftovers = 0;
  for (int y = 0; y < 450; ++y) {
    for (int x = 0; x < 600; ++x)
      leftovers += SamePixel(Session_.MainBitmap.Pixels[y][x], MakePixel(1, 2, 3));
  }
  EXPECT_EQ(leftovers, 0);
  const Rect uncovered{300, Session_.RowRects[4].Top, 600, Session_.RowRects[4].Bottom};
  EXPECT_EQ(AreaMismatches(uncovered, Session_.BackBitmap), 0);
  EXPECT_EQ(AreaMismatches({0, 0, 600, Session_.RowRects[1].Top}, Session_.BackBitmap), 0);
  EXPECT_EQ(AreaMismatches({0, Session_.RowRects[8].Bottom, 600, 450}, Session_.BackBitmap), 0);
  EXPECT_EQ(RowMismatches(2, 0, Same), 0);
}

TEST_F(BattleScreen, RowsPanFromTheirStartToTheirEndWithTheMouse) {
  struct Case {
    int MouseX, Scroll55, Scroll100;
  };
  // A 100-byte meaning gives 1041 pixels: 441 to pan over the 500 pixels between the margins.
  const Case cases[] = {{0, 0, 0},     {49, 0, 0},    {50, 0, 0},    {51, 0, 0},   {300, 0, 220},
                        {549, 0, 440}, {550, 0, 441}, {551, 0, 441}, {599, 0, 441}};
  // A 55-byte meaning is 600 pixels wide, so it never pans. The 100-byte one moves (MouseX − 50) ×
  // 441 / 500, rounded down and held to 0..441: 300 gives 220, 549 gives 440.
  BuildRowStrip(Session_.RowStrips[1], std::string(55, 'a'));
  BuildRowStrip(Session_.RowStrips[2], std::string(100, 'a'));
  Session_.MouseY = 0;
  for (const Case& c : cases) {
    Session_.MouseX = c.MouseX;
    DrawRow(Session_, 1, true);
    DrawRow(Session_, 2, true);
    EXPECT_EQ(Session_.RowScroll[1], c.Scroll55) << c.MouseX;
    EXPECT_EQ(Session_.RowScroll[2], c.Scroll100) << c.MouseX;
  }
}

TEST_F(BattleScreen, AThousandPixelStripIsDrawnFromColumn200AtTheNextRedrawWithTheMouseAt300) {
  OffscreenBitmap& strip = Session_.RowStrips[3];
  strip.SetSize(1000, 25);
  // Each pixel holds its own column and row in its colour, so a drawing from any other offset
  // mismatches.
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 1000; ++x) {
      strip.Pixels[y][x] =
          MakePixel(static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(x / 256),
                    static_cast<std::uint8_t>(y));
    }
  }
  Session_.RowScroll[3] = 0;
  Session_.MouseX = 300;
  Session_.MouseY = 5;
  // (300 − 50) × 400 / 500 = 200 is stored for the next drawing, while this one still reads from
  // column 0.
  DrawRow(Session_, 3, true);
  EXPECT_EQ(RowMismatches(3, 0, Same), 0) << "this drawing still uses the old offset";
  EXPECT_EQ(Session_.RowScroll[3], 200);
  DrawRow(Session_, 3, true);
  EXPECT_EQ(RowMismatches(3, 200, Same), 0);
}

TEST_F(BattleScreen, HoverTintsTheRowOrButtonUnderTheMouseRed) {
  StartStage();
  ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kQuestion);
  // Row 3 is tinted, while the other rows, the button and the 55 pixels above the rows must match
  // untinted drawings or BackBitmap.
  Program_->TrackMouse(300, Session_.RowRects[3].Top + 10);
  for (int i = 1; i <= 8; ++i) {
    if (i == 3) {
      EXPECT_EQ(RowMismatches(i, 0, Red), 0);
    } else {
      EXPECT_EQ(RowMismatches(i, 0, Same), 0) << i;
    }
  }
  EXPECT_EQ(AreaMismatches(Session_.RowRects[9], Session_.BackBitmap), 0);
  EXPECT_EQ(AreaMismatches({0, 0, 600, 55}, Session_.BackBitmap), 0);

  // At y 350 the mouse is over the button, so no row is tinted and the button's top-left pixel is.
  Program_->TrackMouse(300, 350);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(RowMismatches(i, 0, Same), 0) << i;
  const Pixel button =
      Session_.MainBitmap.Pixels[Session_.RowRects[9].Top][Session_.RowRects[9].Left];
  EXPECT_TRUE(SamePixel(
      button,
      Red(Session_.BackBitmap.Pixels[Session_.RowRects[9].Top][Session_.RowRects[9].Left])));
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[360][5], PixelWhite)) << "left of the button";
}

TEST_F(BattleScreen, TheAnswerShowsOnlyTheCorrectRowTintedGreenWhereverTheMouseIs) {
  StartStage();
  const int correct = CurrentGame_.CorrectChoice;
  // Any row but the correct one, wrapping 8 round to 1.
  const int other = correct == 8 ? 1 : correct + 1;
  AnswerChoice(correct);
  ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kAnswer);
  // Mouse on the correct row, on another row, over the button area and above the rows; none of
  // these changes the picture.
  for (int y : {Session_.RowRects[correct].Top + 3, Session_.RowRects[other].Top + 3, 350, 5}) {
    Program_->TrackMouse(300, y);
    EXPECT_EQ(RowMismatches(correct, 0, Green), 0) << y;
    for (int i = 1; i <= 8; ++i) {
      if (i != correct) {
        EXPECT_EQ(NonWhite(Session_.RowRects[i]), 0) << i;
      }
    }
    EXPECT_EQ(NonWhite(Session_.RowRects[9]), 0) << "no button on the answer screen";
  }
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[Session_.RowRects[correct].Top][0], PixelWhite))
      << "the white edge stays white";
}

TEST_F(BattleScreen, AClickOutsideTheRowsAndTheButtonDoesNothing) {
  StartStage();
  Platform_.ClearRecordings();
  // A byte copy of the game state, compared whole with memcmp after the clicks.
  const auto before = std::make_unique<GameData>(CurrentGame_);
  struct Point {
    int X, Y;
  };
  // y 80 and 85 fall between rows 1 and 2, and 54 just above row 1. y 325 and 330 lie between row
  // 8 and the button, x 9 and 590 beside the button, and y 385 and 420 below it.
  for (Point p : {Point{300, 85}, Point{300, 80}, Point{300, 54}, Point{300, 325}, Point{300, 330},
                  Point{9, 350}, Point{590, 350}, Point{300, 385}, Point{300, 420}}) {
    Session_.MouseX = p.X;
    Session_.MouseY = p.Y;
    Program_->Click();
    EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kQuestion) << p.X << "," << p.Y;
  }
  EXPECT_EQ(std::memcmp(before.get(), &CurrentGame_, sizeof(GameData)), 0);
  EXPECT_TRUE(Platform_.Sounds().empty());
}

TEST_F(BattleScreen, AClickOnARowOrTheButtonAnswers) {
  struct Case {
    int X, Y;
    int Row;  // 0: the button
  };
  // Edge cases: row 1 spans y 55 to 79 across the full width, row 8 ends at 324, and the button
  // covers x 10 to 589 down to y 384.
  const Case cases[] = {{0, 55, 1},    {599, 79, 1}, {300, 90, 2}, {300, 300, 8},
                        {300, 324, 8}, {10, 335, 0}, {589, 384, 0}};
  for (const Case& c : cases) {
    StartStage();
    const int correct = CurrentGame_.CorrectChoice;
    Session_.MouseX = c.X;
    Session_.MouseY = c.Y;
    if (c.Row != 0) {
      // The clicked row is made the correct one by moving the question's word there.
      std::swap(CurrentGame_.Choices[c.Row - 1], CurrentGame_.Choices[correct - 1]);
      CurrentGame_.CorrectChoice = c.Row;
    }
    Program_->Click();
    Session_.FlashCountdown = 0;
    EXPECT_EQ(ScreenOf(CurrentGame_), Screen::kAnswer) << c.X << "," << c.Y;
    EXPECT_EQ(Session_.MessageText, c.Row == 0 ? txt::kMessageDontKnow : txt::kMessageHitSealed)
        << c.Y;
  }
  StartStage();
  Session_.MouseX = 300;
  // The top line of a wrong row already counts as a click on it.
  Session_.MouseY = Session_.RowRects[WrongRow()].Top;
  Program_->Click();
  EXPECT_EQ(Session_.MessageText, txt::kMessageMiss);
}

TEST_F(BattleScreen, StatusTextsAndTheButtonAreDrawnOnceAndNeverOnMouseMoves) {
  TextLog log;
  SetHost(&log);
  StartStage();
  // Set after StartStage, so the next drawing shows these values rather than the stage's starting
  // ones.
  CurrentGame_.KnownCount = 4;
  CurrentGame_.MissedCount = 2;
  CurrentGame_.HP = 1;
  Session_.MessageText = Sj("テスト");
  // Cleared so that only texts of the one DrawQuestionBase call below are searched.
  log.Texts.clear();
  DrawQuestionBase(Game_, Session_, true);
  const std::string status = Sj("HP：1　既知：4　未知：2　残り：298　");
  const TextLog::Drawn* drawn = log.Find(status);
  ASSERT_NE(drawn, nullptr) << "the status line ends with a full-width space";
  EXPECT_EQ(drawn->Spec.Height, 18);
  const TextLog::Drawn* message = log.Find(Session_.MessageText);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->Colour.Red, 255);
  EXPECT_EQ(message->Colour.Green, 0);
  EXPECT_NE(log.Find(Sj("Level：1")), nullptr);
  EXPECT_NE(log.Find(Sj("LP：1")), nullptr);
  const TextLog::Drawn* button = log.Find(std::string(txt::kDontKnowButton));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Spec.Height, 40);
  // QuestionWord and the Choices entries are 1-based word numbers into the stage's dictionary,
  // hence the − 1.
  const TextLog::Drawn* word =
      log.Find(Dictionaries_[CurrentGame_.QuestionStage - 1].Words[QuestionWord() - 1]);
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->Spec.Name, txt::kFontMincho);
  for (int i = 1; i <= 8; ++i) {
    const int w = CurrentGame_.Choices[i - 1];
    EXPECT_NE(log.Find(Dictionaries_[CurrentGame_.QuestionStage - 1].Meanings[w - 1]), nullptr)
        << i;
  }

  log.Texts.clear();
  DrawQuestionBase(Game_, Session_, false);
  // The answer drawing has no button.
  EXPECT_EQ(log.Find(std::string(txt::kDontKnowButton)), nullptr);

  // ShowScreen draws the screen's texts; the log is cleared after it so only what the mouse moves
  // draw is left.
  Program_->ShowScreen(Screen::kQuestion);
  log.Texts.clear();
  for (int x = 0; x < 600; x += 37) Program_->TrackMouse(x, 100 + x / 3);
  Program_->ShowScreen(Screen::kAnswer);
  log.Texts.clear();
  for (int x = 0; x < 600; x += 37) Program_->TrackMouse(x, 100 + x / 3);
  EXPECT_TRUE(log.Texts.empty());
  // Restores the fixture's platform before log goes out of scope, so the host never points at a
  // destroyed object.
  SetHost(&Platform_);
}

// The red flash: red at once, on three more frames more than 20 ms apart, then the answer.
TEST_F(BattleScreen, AMissShowsRedAtOnceOnThreeMoreFramesThenTheAnswer) {
  StartStage();
  Platform_.ClearRecordings();
  AnswerChoice(WrongRow());
  // A miss fills the window red at once and copies nothing.
  EXPECT_EQ(Platform_.FillCount(), 1);
  EXPECT_EQ(Platform_.CopyCount(), 0);
  EXPECT_EQ(Session_.FlashCountdown, kFlashFrames - 1);
  EXPECT_TRUE(SamePixel(Platform_.WindowPixel(300, 200), PixelRed));
  Program_->OnMouseMove(300, 100);
  EXPECT_EQ(Session_.FlashCountdown, kFlashFrames - 1)
      << "a move during the flash only records the mouse";
  EXPECT_EQ(Platform_.FillCount() + Platform_.CopyCount(), 1);
  for (int frame = 1; frame <= 3; ++frame) {
    // 21 ms is just over the 20 ms a flash frame needs, so each Step paints one more red frame.
    Platform_.AdvanceTime(21);
    Program_->Step();
  }
  EXPECT_EQ(Platform_.FillCount(), 4);
  EXPECT_EQ(Platform_.CopyCount(), 0);
  // The next Step ends the flash and copies the answer picture to the window, which then matches
  // MainBitmap.
  Platform_.AdvanceTime(21);
  Program_->Step();
  EXPECT_EQ(Platform_.CopyCount(), 1);
  EXPECT_EQ(Session_.FlashCountdown, 0);
  const int correct_top = Session_.RowRects[CurrentGame_.CorrectChoice].Top;
  const Pixel shown = Session_.MainBitmap.Pixels[correct_top + 1][300];
  EXPECT_TRUE(SamePixel(Platform_.WindowPixel(300, correct_top + 1), shown));
  EXPECT_GT(shown.Green, shown.Red) << "the correct row, tinted green";
}

TEST_F(BattleScreen, AHitPresentsTheAnswerWithoutAFlash) {
  StartStage();
  Platform_.ClearRecordings();
  // A hit goes straight to one copy of the answer, with no red fill and no countdown.
  AnswerChoice(CurrentGame_.CorrectChoice);
  EXPECT_EQ(Platform_.FillCount(), 0);
  EXPECT_EQ(Platform_.CopyCount(), 1);
  EXPECT_EQ(Session_.FlashCountdown, 0);
}

}  // namespace
}  // namespace wf::test
