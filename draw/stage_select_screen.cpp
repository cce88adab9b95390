#include "draw/stage_select_screen.h"

#include <exception>
#include <string>

#include "draw/records_screen.h"
#include "draw/screen_common.h"
#include "game/stage_choice.h"
#include "texts.h"

namespace wf {

namespace {

// A cleared stage's picture, or the mark of an uncleared one, on black. A picture that cannot
// be loaded leaves the area black; its error is handed back for the caller to raise once the
// rest of the screen is drawn.
std::exception_ptr DrawThumbnail(const GameData& record, OffscreenBitmap& back) {
  const int stage = record.Stage;
  back.SetBrushColour(PixelBlack);
  if (stage >= 1 && stage <= kBattleStageCount && record.Stages[stage - 1].Cleared != 0) {
    const std::string path = std::string(txt::kThumbnailPathPrefix) + StageNumberText(stage) +
                             std::string(txt::kThumbnailPathSuffix);
    try {
      DrawPictureAt(back, path, ThumbnailRect);
    } catch (const PictureError&) {
      back.FillRect(ThumbnailRect);
      return std::current_exception();
    }
    return nullptr;
  }
  back.FillRect(ThumbnailRect);
  SetTextFont(back, txt::kFontGothic, 40, PixelWhite);
  DrawCenteredLines(back, ThumbnailRect,
                    {stage == kAnotherStage ? txt::kAnotherStageMark : txt::kUnclearedMark});
  return nullptr;
}

void DrawButton(OffscreenBitmap& back, const Rect& rect, std::string_view label) {
  FillGradient(back, rect);
  DrawCenteredLines(back, rect, {label});
}

// Everything of the stage select but the records button; a thumbnail's error is handed back.
std::exception_ptr DrawOwnPicture(const Game& game, OffscreenBitmap& back) {
  const GameData& record = game.Record;
  back.Fill(PixelWhite);
  const std::exception_ptr thumbnail_error = DrawThumbnail(record, back);
  SetTextFont(back, txt::kFontGothic, 80, PixelBlack);
  if (HasPrevStage(record)) DrawButton(back, PrevStageRect, txt::kPrevStageMark);
  if (HasNextStage(record)) DrawButton(back, NextStageRect, txt::kNextStageMark);
  SetTextFont(back, txt::kFontGothic, 18, PixelBlack);
  DrawCenteredLines(back, StageHeadingRect, {txt::kStageSelectHeading});
  const std::string title = StageTitle(record.Stage);
  const std::string free_words =
      std::string(txt::kFreeWordsPrefix) + std::to_string(CountFreeWords(game));
  DrawCenteredLines(back, StageInfoRect, {title, free_words});
  SetTextFont(back, txt::kFontGothic, 14, PixelBlack);
  DrawButton(back, ConfigButtonRect, txt::kConfigButton);
  return thumbnail_error;
}

}  // namespace

void DrawStageSelectPicture(const Game& game, ScreenSession& session) {
  if (const std::exception_ptr thumbnail_error = DrawOwnPicture(game, session.BackBitmap)) {
    std::rethrow_exception(thumbnail_error);
  }
}

void DrawStageSelect(const Game& game, ScreenSession& session) {
  const std::exception_ptr thumbnail_error = DrawOwnPicture(game, session.BackBitmap);
  DrawRecordsButton(session.BackBitmap);
  if (thumbnail_error) std::rethrow_exception(thumbnail_error);
}

void StageSelectFrame(const GameData& record, ScreenSession& session) {
  session.BackBitmap.DrawToBitmap(session.MainBitmap, 0, 0);
  HighlightHovered(session, ThumbnailRect);
  if (HasPrevStage(record)) HighlightHovered(session, PrevStageRect);
  if (HasNextStage(record)) HighlightHovered(session, NextStageRect);
  HighlightHovered(session, ConfigButtonRect);
  HighlightHovered(session, RecordsButtonRect);
}

StageSelectControl StageSelectControlAt(const GameData& record, const ScreenSession& session) {
  if (MouseInRect(session, ThumbnailRect)) return StageSelectControl::kThumbnail;
  if (MouseInRect(session, PrevStageRect) && HasPrevStage(record)) {
    return StageSelectControl::kPrevStage;
  }
  if (MouseInRect(session, NextStageRect) && HasNextStage(record)) {
    return StageSelectControl::kNextStage;
  }
  if (MouseInRect(session, ConfigButtonRect)) return StageSelectControl::kConfig;
  if (MouseInRect(session, RecordsButtonRect)) return StageSelectControl::kRecords;
  return StageSelectControl::kNone;
}

}  // namespace wf
