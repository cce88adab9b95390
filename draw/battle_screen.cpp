#include "draw/battle_screen.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "draw/unit_paint.h"
#include "game/game_data.h"
#include "game/unit_stage.h"
#include "game/word_tables.h"
#include "shell/unit_form.h"
#include "support/assertion.h"
#include "texts.h"

namespace wf {
namespace {

constexpr const char* kUnit = "UnitPaint";
constexpr int kStripHeight = 25;
// Near either edge of the screen the rows show their start or their end.
constexpr int kPanMargin = 50;

constexpr TRect kLevelRect{532, 18, 600, 28};
constexpr TRect kLifeRect{550, 32, 600, 42};
constexpr TRect kStatusRect{0, 400, 600, 420};
constexpr TRect kMessageRect{0, 425, 600, 445};

const TDictionary& QuestionDictionary() {
  const int stage = GameData.QuestionStage;
  KILN_ASSERT(stage >= 1 && stage <= kSourceStageCount, kUnit);
  return Dictionaries[static_cast<std::size_t>(stage - 1)];
}

// Word number shown on row 1..8.
int ChoiceWord(int row) {
  KILN_ASSERT(row >= 1 && row <= kChoiceCount, kUnit);
  const int word = GameData.Choices[row - 1];
  KILN_ASSERT(word >= 1 && word <= kMaxStageWords, kUnit);
  return word;
}

int CorrectRow() {
  const int row = GameData.CorrectChoice;
  KILN_ASSERT(row >= 1 && row <= kChoiceCount, kUnit);
  return row;
}

std::string StatusLine() {
  const std::string separator(txt::kStatusSeparator);
  return std::string(txt::kHpLabel) + std::to_string(GameData.HP) + separator +
         std::string(txt::kKnownLabel) + std::to_string(GameData.KnownCount) + separator +
         std::string(txt::kMissedLabel) + std::to_string(GameData.MissedCount) + separator +
         std::string(txt::kRemainingLabel) + std::to_string(GameData.PoolCount) + separator;
}

}  // namespace

void BuildRowStrip(TKilnBitmap& strip, std::string_view text) {
  const int width = std::max(static_cast<int>(text.size()) * 10 + 41, Host().ClientWidth());
  strip.SetSize(width, kStripHeight);
  FillGradient(strip, {0, 0, width, kStripHeight});
  SetTextFont(strip, txt::kFontGothic, 18, PixelBlack);
  strip.DrawText(20, 4, text);
  for (int y = 0; y < kStripHeight; ++y) {
    strip.Pixels[y][0] = PixelWhite;
    strip.Pixels[y][width - 1] = PixelWhite;
  }
}

void DrawQuestionBase(bool question) {
  TKilnBitmap& back = *BackBitmap;
  const TDictionary& dictionary = QuestionDictionary();
  FillWhite(back, {0, 0, Host().ClientWidth(), Host().ClientHeight()});
  SetTextFont(back, txt::kFontMincho, 40, PixelBlack);
  back.DrawText(20, 8, dictionary.Words[ChoiceWord(CorrectRow()) - 1]);
  for (int i = 1; i <= kChoiceCount; ++i) {
    RowScroll[i] = 0;
    BuildRowStrip(*RowStrips[i], dictionary.Meanings[ChoiceWord(i) - 1]);
  }
  DrawStatusArea(question);
}

void DrawStatusArea(bool question) {
  TKilnBitmap& back = *BackBitmap;
  const int stage = GameData.QuestionStage;
  KILN_ASSERT(stage >= 1 && stage <= kSourceStageCount, kUnit);

  FillWhite(back, kLevelRect);
  SetTextFont(back, txt::kFontGothic, 10, PixelBlack);
  back.DrawText(kLevelRect.Left, kLevelRect.Top,
                std::string(txt::kLevelLabel) +
                    std::to_string(StageLevel[static_cast<std::size_t>(stage - 1)]));

  FillWhite(back, kLifeRect);
  SetTextFont(back, txt::kFontGothic, 10, PixelBlack);
  const int life = GameData.Stages[stage - 1].WordLife[ChoiceWord(CorrectRow()) - 1];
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
  KILN_ASSERT(i >= 1 && i <= kChoiceCount, kUnit);
  const TKilnBitmap& strip = *RowStrips[i];
  strip.CopyRectTo(*MainBitmap, RowScroll[i], 0, Host().ClientWidth(), kStripHeight, 0,
                   RowRects[i].Top);

  const int screen_width = ScreenRect.Width();
  const int extra = strip.Width() - screen_width;
  KILN_ASSERT(extra >= 0, kUnit);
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

void QuestionRedraw() {
  BackBitmap->DrawToBitmap(*MainBitmap, 0, 0);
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
  if (MouseInRect(RowRects[9])) AnswerDontKnow();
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
