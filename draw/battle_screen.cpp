#include "draw/battle_screen.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "draw/screen_common.h"
#include "game/battle_rules.h"
#include "game/game_data.h"
#include "game/word_tables.h"
#include "shell/main_form.h"
#include "shell/word_speech.h"
#include "support/assertion.h"
#include "support/string_helpers.h"
#include "texts.h"

namespace wf {
namespace {

constexpr const char* kCheckArea = "UnitPaint";
constexpr int kStripHeight = 25;
// The meaning starts this far into its strip; the row's key number sits in the margin before.
constexpr int kRowTextLeft = 20;
constexpr int kKeyNumberLeft = 6;
constexpr int kKeyNumberHeight = 12;
constexpr Pixel kKeyNumberColour{96, 96, 96};
// Near either edge of the screen the rows show their start or their end.
constexpr int kPanMargin = 50;

// The band of the word at the top; a click there speaks it again.
constexpr Rect kWordRect{0, 0, 600, 50};
constexpr Rect kLevelRect{532, 18, 600, 28};
constexpr Rect kLifeRect{550, 32, 600, 42};
constexpr Rect kStatusRect{0, 400, 600, 420};
constexpr Rect kMessageRect{0, 425, 600, 445};

const Dictionary& QuestionDictionary() {
  const int stage = CurrentGame.QuestionStage;
  WF_ASSERT(stage >= 1 && stage <= kSourceStageCount, kCheckArea);
  return Dictionaries[static_cast<std::size_t>(stage - 1)];
}

// Word number shown on row 1..8.
int ChoiceWord(int row) {
  WF_ASSERT(row >= 1 && row <= kChoiceCount, kCheckArea);
  const int word = CurrentGame.Choices[row - 1];
  WF_ASSERT(word >= 1 && word <= kMaxStageWords, kCheckArea);
  return word;
}

int CorrectRow() {
  const int row = CurrentGame.CorrectChoice;
  WF_ASSERT(row >= 1 && row <= kChoiceCount, kCheckArea);
  return row;
}

std::string StatusLine() {
  const std::string separator(txt::kStatusSeparator);
  return std::string(txt::kHpLabel) + std::to_string(CurrentGame.HP) + separator +
         std::string(txt::kKnownLabel) + std::to_string(CurrentGame.KnownCount) + separator +
         std::string(txt::kMissedLabel) + std::to_string(CurrentGame.MissedCount) + separator +
         std::string(txt::kRemainingLabel) + std::to_string(CurrentGame.PoolCount) + separator;
}

}  // namespace

const std::string& AskedWord() {
  return QuestionDictionary().Words[ChoiceWord(CorrectRow()) - 1];
}

void BuildRowStrip(OffscreenBitmap& strip, std::string_view text, int number) {
  // 10 pixels a byte and 41 of margins; cut at a character boundary to fit the widest strip.
  const std::size_t max_bytes = (kMaxRowStripWidth - 41) / 10;
  std::size_t shown = 0;
  while (shown < text.size()) {
    const std::size_t next =
        shown + (IsCp932LeadByte(static_cast<unsigned char>(text[shown])) ? 2 : 1);
    if (next > max_bytes) break;
    shown = next;
  }
  text = text.substr(0, std::min(shown, text.size()));
  const int width = std::max(static_cast<int>(text.size()) * 10 + 41, Host().ClientWidth());
  strip.SetSize(width, kStripHeight);
  FillGradient(strip, {0, 0, width, kStripHeight});
  if (number >= 1 && number <= kChoiceCount) {
    SetTextFont(strip, txt::kFontGothic, kKeyNumberHeight, kKeyNumberColour);
    strip.DrawText(kKeyNumberLeft, (kStripHeight - kKeyNumberHeight) / 2, std::to_string(number));
  }
  SetTextFont(strip, txt::kFontGothic, 18, PixelBlack);
  strip.DrawText(kRowTextLeft, 4, text);
  for (int y = 0; y < kStripHeight; ++y) {
    strip.Pixels[y][0] = PixelWhite;
    strip.Pixels[y][width - 1] = PixelWhite;
  }
}

void DrawQuestionBase(bool question) {
  OffscreenBitmap& back = *BackBitmap;
  const Dictionary& dictionary = QuestionDictionary();
  FillWhite(back, {0, 0, Host().ClientWidth(), Host().ClientHeight()});
  SetTextFont(back, txt::kFontMincho, 40, PixelBlack);
  back.DrawText(20, 8, AskedWord());
  for (int i = 1; i <= kChoiceCount; ++i) {
    RowScroll[i] = 0;
    BuildRowStrip(*RowStrips[i], dictionary.Meanings[ChoiceWord(i) - 1], question ? i : 0);
  }
  DrawStatusArea(question);
}

void DrawStatusArea(bool question) {
  OffscreenBitmap& back = *BackBitmap;
  const int stage = CurrentGame.QuestionStage;
  WF_ASSERT(stage >= 1 && stage <= kSourceStageCount, kCheckArea);

  FillWhite(back, kLevelRect);
  SetTextFont(back, txt::kFontGothic, 10, PixelBlack);
  back.DrawText(kLevelRect.Left, kLevelRect.Top,
                std::string(txt::kLevelLabel) +
                    std::to_string(StageLevel[static_cast<std::size_t>(stage - 1)]));

  FillWhite(back, kLifeRect);
  SetTextFont(back, txt::kFontGothic, 10, PixelBlack);
  const int life = CurrentGame.Stages[stage - 1].WordLife[ChoiceWord(CorrectRow()) - 1];
  back.DrawText(kLifeRect.Left, kLifeRect.Top, std::string(txt::kLifeLabel) + std::to_string(life));

  if (question) {
    FillGradient(back, RowRects[9]);
    SetTextFont(back, txt::kFontGothic, 40, PixelBlack);
    back.DrawText(190, 340, txt::kDontKnowButton);
  } else {
    FillWhite(back, RowRects[9]);
  }

  FillWhite(back, kStatusRect);
  SetTextFont(back, txt::kFontGothic, 18, PixelBlack);
  back.DrawText(10, kStatusRect.Top, StatusLine());

  FillWhite(back, kMessageRect);
  SetTextFont(back, txt::kFontGothic, 18, PixelRed);
  back.DrawText(10, kMessageRect.Top, MessageText);
}

void DrawRow(int i, bool question) {
  WF_ASSERT(i >= 1 && i <= kChoiceCount, kCheckArea);
  const OffscreenBitmap& strip = *RowStrips[i];
  strip.CopyRectTo(*MainBitmap, RowScroll[i], 0, Host().ClientWidth(), kStripHeight, 0,
                   RowRects[i].Top);

  const int screen_width = ScreenRect.Width();
  const int extra = strip.Width() - screen_width;
  WF_ASSERT(extra >= 0, kCheckArea);
  if (MouseX < kPanMargin) {
    RowScroll[i] = 0;
  } else if (MouseX > screen_width - kPanMargin) {
    RowScroll[i] = extra;
  } else {
    RowScroll[i] = extra * (MouseX - kPanMargin) / (screen_width - 2 * kPanMargin);
  }

  if (question) {
    HighlightHovered(RowRects[i]);
  } else {
    TintGreen(RowRects[i]);
  }
}

void DrawQuestionScreen() {
  DrawQuestionBase(true);
  QuestionRedraw();
}

namespace {

// The background onto MainBitmap, except the lines that the rows about to be drawn cover
// entirely: a mouse move redraws the screen, and those lines would be copied twice.
void CopyBackgroundAroundRows() {
  const int width = MainBitmap->Width();
  int top = 0;
  for (int i = 1; i <= kChoiceCount; ++i) {
    const Rect& row = RowRects[i];
    if (RowStrips[i]->Width() - RowScroll[i] < width || RowStrips[i]->Height() < row.Height()) {
      continue;
    }
    BackBitmap->CopyRectTo(*MainBitmap, 0, top, width, row.Top - top, 0, top);
    top = row.Bottom;
  }
  BackBitmap->CopyRectTo(*MainBitmap, 0, top, width, MainBitmap->Height() - top, 0, top);
}

}  // namespace

void QuestionRedraw() {
  CopyBackgroundAroundRows();
  for (int i = 1; i <= kChoiceCount; ++i) DrawRow(i, true);
  HighlightHovered(RowRects[9]);
  RepaintScreen();
}

void QuestionClick() {
  for (int i = 1; i <= kChoiceCount; ++i) {
    if (MouseInRect(RowRects[i])) {
      AnswerChoice(i);
      return;
    }
  }
  if (MouseInRect(RowRects[9])) {
    AnswerDontKnow();
  } else if (MouseInRect(kWordRect)) {
    SpeakAskedWord();
  }
}

void DrawAnswerScreen() {
  DrawQuestionBase(false);
  AnswerRedraw();
}

void AnswerRedraw() {
  BackBitmap->DrawToBitmap(*MainBitmap, 0, 0);
  DrawRow(CorrectRow(), false);
  RepaintScreen();
}

}  // namespace wf
