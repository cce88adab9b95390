#include "draw/battle_screen.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "draw/screen_common.h"
#include "game/battle_rules.h"
#include "support/assertion.h"
#include "support/string_helpers.h"
#include "texts.h"

namespace wf {
namespace {

constexpr const char* kCheckArea = "draw/battle_screen";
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

const Dictionary& QuestionDictionary(const Game& game) {
  const int stage = game.Record.QuestionStage;
  WF_ASSERT(stage >= 1 && stage <= kSourceStageCount, kCheckArea);
  return game.Words[static_cast<std::size_t>(stage - 1)];
}

std::string StatusLine(const GameData& record) {
  const std::string separator(txt::kStatusSeparator);
  return std::string(txt::kHpLabel) + std::to_string(record.HP) + separator +
         std::string(txt::kKnownLabel) + std::to_string(record.KnownCount) + separator +
         std::string(txt::kMissedLabel) + std::to_string(record.MissedCount) + separator +
         std::string(txt::kRemainingLabel) + std::to_string(record.PoolCount) + separator;
}

}  // namespace

std::string_view AnswerMessage(AnswerKind answer) {
  switch (answer) {
    case AnswerKind::kHit:
      return txt::kMessageHit;
    case AnswerKind::kHitSealed:
      return txt::kMessageHitSealed;
    case AnswerKind::kMiss:
      return txt::kMessageMiss;
    case AnswerKind::kDontKnow:
      return txt::kMessageDontKnow;
  }
  return {};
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
  const int width = std::max(static_cast<int>(text.size()) * 10 + 41, ScreenRect.Width());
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

void DrawQuestionBase(const Game& game, ScreenSession& session, bool question) {
  OffscreenBitmap& back = session.BackBitmap;
  const Dictionary& dictionary = QuestionDictionary(game);
  FillWhite(back, ScreenRect);
  SetTextFont(back, txt::kFontMincho, 40, PixelBlack);
  back.DrawText(20, 8, AskedWord(game));
  for (int i = 1; i <= kChoiceCount; ++i) {
    session.RowScroll[i] = 0;
    BuildRowStrip(session.RowStrips[i], dictionary.Meanings[ChoiceWord(game.Record, i) - 1],
                  question ? i : 0);
  }
  DrawStatusArea(game.Record, session, question);
}

void DrawStatusArea(const GameData& record, ScreenSession& session, bool question) {
  OffscreenBitmap& back = session.BackBitmap;
  const int stage = record.QuestionStage;
  WF_ASSERT(stage >= 1 && stage <= kSourceStageCount, kCheckArea);

  FillWhite(back, kLevelRect);
  SetTextFont(back, txt::kFontGothic, 10, PixelBlack);
  back.DrawText(kLevelRect.Left, kLevelRect.Top,
                std::string(txt::kLevelLabel) +
                    std::to_string(StageLevel[static_cast<std::size_t>(stage - 1)]));

  FillWhite(back, kLifeRect);
  SetTextFont(back, txt::kFontGothic, 10, PixelBlack);
  const int life = record.Stages[stage - 1].WordLife[ChoiceWord(record, CorrectRow(record)) - 1];
  back.DrawText(kLifeRect.Left, kLifeRect.Top, std::string(txt::kLifeLabel) + std::to_string(life));

  if (question) {
    FillGradient(back, session.RowRects[9]);
    SetTextFont(back, txt::kFontGothic, 40, PixelBlack);
    back.DrawText(190, 340, txt::kDontKnowButton);
  } else {
    FillWhite(back, session.RowRects[9]);
  }

  FillWhite(back, kStatusRect);
  SetTextFont(back, txt::kFontGothic, 18, PixelBlack);
  back.DrawText(10, kStatusRect.Top, StatusLine(record));

  FillWhite(back, kMessageRect);
  SetTextFont(back, txt::kFontGothic, 18, PixelRed);
  back.DrawText(10, kMessageRect.Top, session.MessageText);
}

void DrawRow(ScreenSession& session, int i, bool question) {
  WF_ASSERT(i >= 1 && i <= kChoiceCount, kCheckArea);
  const OffscreenBitmap& strip = session.RowStrips[i];
  int& scroll = session.RowScroll[i];
  strip.CopyRectTo(session.MainBitmap, scroll, 0, ScreenRect.Width(), kStripHeight, 0,
                   session.RowRects[i].Top);

  const int screen_width = ScreenRect.Width();
  const int extra = strip.Width() - screen_width;
  WF_ASSERT(extra >= 0, kCheckArea);
  const int mouse_x = session.MouseX;
  if (mouse_x < kPanMargin) {
    scroll = 0;
  } else if (mouse_x > screen_width - kPanMargin) {
    scroll = extra;
  } else {
    scroll = extra * (mouse_x - kPanMargin) / (screen_width - 2 * kPanMargin);
  }

  if (question) {
    HighlightHovered(session, session.RowRects[i]);
  } else {
    TintGreen(session.MainBitmap, session.RowRects[i]);
  }
}

void DrawQuestionScreen(const Game& game, ScreenSession& session) {
  DrawQuestionBase(game, session, true);
  QuestionRedraw(session);
}

namespace {

// The background onto MainBitmap, except the lines that the rows about to be drawn cover
// entirely: a mouse move redraws the screen, and those lines would be copied twice.
void CopyBackgroundAroundRows(ScreenSession& session) {
  OffscreenBitmap& main = session.MainBitmap;
  const int width = main.Width();
  int top = 0;
  for (int i = 1; i <= kChoiceCount; ++i) {
    const Rect& row = session.RowRects[i];
    const OffscreenBitmap& strip = session.RowStrips[i];
    if (strip.Width() - session.RowScroll[i] < width || strip.Height() < row.Height()) continue;
    session.BackBitmap.CopyRectTo(main, 0, top, width, row.Top - top, 0, top);
    top = row.Bottom;
  }
  session.BackBitmap.CopyRectTo(main, 0, top, width, main.Height() - top, 0, top);
}

}  // namespace

void QuestionRedraw(ScreenSession& session) {
  CopyBackgroundAroundRows(session);
  for (int i = 1; i <= kChoiceCount; ++i) DrawRow(session, i, true);
  HighlightHovered(session, session.RowRects[kDontKnowRow]);
}

int QuestionRowAt(const ScreenSession& session) {
  for (int i = 1; i <= kDontKnowRow; ++i) {
    if (MouseInRect(session, session.RowRects[i])) return i;
  }
  return 0;
}

bool MouseOnAskedWord(const ScreenSession& session) {
  return MouseInRect(session, kWordRect);
}

void DrawAnswerScreen(const Game& game, ScreenSession& session) {
  DrawQuestionBase(game, session, false);
  AnswerRedraw(game.Record, session);
}

void AnswerRedraw(const GameData& record, ScreenSession& session) {
  session.BackBitmap.DrawToBitmap(session.MainBitmap, 0, 0);
  DrawRow(session, CorrectRow(record), false);
}

}  // namespace wf
