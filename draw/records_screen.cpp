#include "draw/records_screen.h"

#include <string>

#include "draw/range_screen.h"
#include "draw/screen_common.h"
#include "game/stage_choice.h"
#include "support/string_helpers.h"
#include "texts.h"

namespace wf {

namespace {

// The smallest text that reads at 1×, drawn without filling the holes of its letters.
constexpr int kSmallFont = 12;
constexpr Rect kHeadingRect{0, 0, 600, 32};
constexpr Rect kRangeRect{0, 30, 600, 48};
constexpr Rect kHintRect{0, 426, 600, 450};
constexpr int kBarLeft = 64;
constexpr int kLevelRowTop = 66;
constexpr int kLevelRowPitch = 24;
constexpr int kCellLeft = 372;
constexpr int kCellWidth = 76;
constexpr int kStagesTop = 196;
constexpr int kMarkTop = 214;
constexpr int kMarkSize = 20;
constexpr int kMarkPitch = 23;
constexpr int kMarkLeft = 12;
constexpr int kHardestTop = 242;
constexpr int kHardestRowTop = 262;
constexpr int kHardestRowPitch = 16;
constexpr int kWordLeft = 28;
constexpr int kLifeLeft = 164;
constexpr int kMeaningLeft = 200;
constexpr int kWordBytes = 22;
constexpr int kSpeechLeft = 450;
constexpr int kSpeechTop = 10;
constexpr int kMeaningBytes = (590 - kMeaningLeft) * 2 / kSmallFont;

std::string_view LevelName(int level) {
  return level >= 1 && level <= kLevelCount ? LevelNames[static_cast<std::size_t>(level)] : "";
}

// The text cut to at most max_bytes bytes on a character boundary, marked with "…" when cut.
std::string Clipped(std::string_view text, int max_bytes) {
  if (static_cast<int>(text.size()) <= max_bytes) return std::string(text);
  const int keep = max_bytes - static_cast<int>(txt::kRecordsEllipsis.size());
  int at = 0;
  while (at < static_cast<int>(text.size())) {
    const int width =
        IsCp932LeadByte(static_cast<unsigned char>(text[static_cast<std::size_t>(at)])) ? 2 : 1;
    if (at + width > keep) break;
    at += width;
  }
  return std::string(text.substr(0, static_cast<std::size_t>(at))) +
         std::string(txt::kRecordsEllipsis);
}

std::string CountAndPercent(int count, int total) {
  return std::to_string(count) + " " + std::to_string(Percent(count, total)) +
         std::string(txt::kRecordsPercentSign);
}

void FillPart(OffscreenBitmap& target, const Rect& rect, Pixel colour) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  target.SetBrushColour(colour);
  target.FillRect(rect);
}

void DrawLegend(OffscreenBitmap& target) {
  const std::string_view labels[] = {txt::kRecordsSealed, txt::kRecordsAlive, txt::kRecordsOutside};
  const Pixel colours[] = {RecordsSealedColour, RecordsAliveColour, RecordsOutsideColour};
  for (int c = 0; c < 3; ++c) {
    const int left = kCellLeft + c * kCellWidth;
    FillPart(target, {left, kLevelRowTop - 14, left + 10, kLevelRowTop - 4}, colours[c]);
    target.DrawText(left + 13, kLevelRowTop - 16, labels[c]);
  }
}

void DrawLevelRows(OffscreenBitmap& target, const ProgressSummary& summary) {
  for (int level = 1; level <= kLevelCount; ++level) {
    const LevelFigures& figures = summary.Levels[static_cast<std::size_t>(level - 1)];
    const Rect bar = RecordsBarRect(level);
    target.DrawText(8, bar.Top + 2, LevelName(level));
    const std::array<int, 3> lengths = BarLengths(figures, bar.Width());
    const Pixel colours[] = {RecordsSealedColour, RecordsAliveColour, RecordsOutsideColour};
    const int counts[] = {figures.Sealed, figures.Alive, figures.Outside};
    int left = bar.Left;
    for (int part = 0; part < 3; ++part) {
      FillPart(target, {left, bar.Top, left + lengths[static_cast<std::size_t>(part)], bar.Bottom},
               colours[part]);
      left += lengths[static_cast<std::size_t>(part)];
      target.DrawText(kCellLeft + part * kCellWidth, bar.Top + 2,
                      CountAndPercent(counts[part], figures.Total()));
    }
  }
}

void DrawStageMarks(OffscreenBitmap& target, const ProgressSummary& summary) {
  target.DrawText(8, kStagesTop,
                  std::string(txt::kRecordsClearedPrefix) + std::to_string(summary.ClearedStages) +
                      " / " + std::to_string(kBattleStageCount));
  for (int stage = 1; stage <= kBattleStageCount; ++stage) {
    const Rect mark = RecordsStageMarkRect(stage);
    if (summary.Stages[static_cast<std::size_t>(stage - 1)].Cleared) {
      FillPart(target, mark, RecordsSealedColour);
      SetTextFont(target, txt::kFontGothic, kSmallFont, PixelWhite);
    } else {
      FillGradient(target, mark);
      SetTextFont(target, txt::kFontGothic, kSmallFont, PixelBlack);
    }
    DrawCenteredLines(target, mark, {std::to_string(stage)});
  }
}

void DrawHardestWords(OffscreenBitmap& target, const ProgressSummary& summary) {
  SetTextFont(target, txt::kFontGothic, 14, PixelBlack);
  target.DrawText(8, kHardestTop, txt::kRecordsHardestHeading);
  SetTextFont(target, txt::kFontGothic, kSmallFont, PixelBlack);
  if (summary.Hardest.empty()) {
    target.DrawText(
        kWordLeft, kHardestRowTop,
        summary.AliveInRange() == 0 ? txt::kRecordsNoHardWords : txt::kRecordsNoHardWordsYet);
    return;
  }
  int top = kHardestRowTop;
  int rank = 1;
  for (const WordFigures& word : summary.Hardest) {
    target.DrawText(8, top, std::to_string(rank++));
    target.DrawText(kWordLeft, top, Clipped(word.Word, kWordBytes));
    target.DrawText(kLifeLeft, top,
                    std::string(txt::kRecordsLifePrefix) + std::to_string(word.Life));
    target.DrawText(kMeaningLeft, top, Clipped(word.Meaning, kMeaningBytes));
    top += kHardestRowPitch;
  }
}

}  // namespace

Rect RecordsBarRect(int level) {
  const int top = kLevelRowTop + (level - 1) * kLevelRowPitch;
  return {kBarLeft, top, kBarLeft + kRecordsBarWidth, top + 18};
}

Rect RecordsStageMarkRect(int stage) {
  const int left = kMarkLeft + (stage - 1) * kMarkPitch;
  return {left, kMarkTop, left + kMarkSize, kMarkTop + kMarkSize};
}

void DrawRecordsButton(OffscreenBitmap& back) {
  SetTextFont(back, txt::kFontGothic, 14, PixelBlack);
  FillGradient(back, RecordsButtonRect);
  DrawCenteredLines(back, RecordsButtonRect, {txt::kRecordsButton});
}

void DrawRecordsScreen(OffscreenBitmap& target, const ProgressSummary& summary, bool speech_on) {
  target.Fill(PixelWhite);
  SetTextFont(target, txt::kFontGothic, 18, PixelBlack);
  DrawCenteredLines(target, kHeadingRect, {txt::kRecordsHeading});
  SetTextFont(target, txt::kFontGothic, kSmallFont, PixelBlack);
  target.DrawText(kSpeechLeft, kSpeechTop,
                  speech_on ? txt::kRecordsSpeechOn : txt::kRecordsSpeechOff);
  const std::string range =
      std::string(txt::kRecordsRangePrefix) + LevelRangeText(summary.LevelFrom, summary.LevelTo);
  DrawCenteredLines(target, kRangeRect, {range});
  DrawLegend(target);
  DrawLevelRows(target, summary);
  DrawStageMarks(target, summary);
  DrawHardestWords(target, summary);
  SetTextFont(target, txt::kFontGothic, kSmallFont, PixelBlack);
  DrawCenteredLines(target, kHintRect, {txt::kRecordsReturnHint});
}

}  // namespace wf
