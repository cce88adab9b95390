#include "draw/stage_select_screen.h"

#include <exception>
#include <string>

#include "draw/records_screen.h"
#include "draw/screen_common.h"
#include "game/game_data.h"
#include "game/progress_summary.h"
#include "game/stage_pools.h"
#include "shell/main_form.h"
#include "shell/records_view.h"
#include "shell/sound_cues.h"
#include "support/assertion.h"
#include "texts.h"

namespace wf {

namespace {

constexpr const char* kCheckArea = "UnitPaint";

bool StageCleared(int stage) {
  return stage >= 1 && stage <= kBattleStageCount && CurrentGame.Stages[stage - 1].Cleared != 0;
}

int CountFreeWordsOfPool(int stage) {
  return CountLivingPoolWords(CurrentGame, StagePools[static_cast<std::size_t>(stage - 1)]);
}

// A cleared stage's picture, or the mark of an uncleared one, on black. A picture that cannot
// be loaded leaves the area black; its error is handed back for the caller to raise once the
// rest of the screen is drawn.
std::exception_ptr DrawThumbnail(OffscreenBitmap& back) {
  const int stage = CurrentGame.Stage;
  back.SetBrushColor(PixelBlack);
  if (StageCleared(stage)) {
    const std::string path = std::string(txt::kThumbnailPathPrefix) + StageNumberText() +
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
std::exception_ptr DrawOwnPicture(OffscreenBitmap& back) {
  back.Fill(PixelWhite);
  const std::exception_ptr thumbnail_error = DrawThumbnail(back);
  SetTextFont(back, txt::kFontGothic, 80, PixelBlack);
  if (HasPrevStage()) DrawButton(back, PrevStageRect, txt::kPrevStageMark);
  if (HasNextStage()) DrawButton(back, NextStageRect, txt::kNextStageMark);
  SetTextFont(back, txt::kFontGothic, 18, PixelBlack);
  DrawCenteredLines(back, StageHeadingRect, {txt::kStageSelectHeading});
  const std::string title = StageTitle();
  const std::string free_words =
      std::string(txt::kFreeWordsPrefix) + std::to_string(CountFreeWords());
  DrawCenteredLines(back, StageInfoRect, {title, free_words});
  SetTextFont(back, txt::kFontGothic, 14, PixelBlack);
  DrawButton(back, ConfigButtonRect, txt::kConfigButton);
  return thumbnail_error;
}

}  // namespace

bool HasPrevStage() {
  return CurrentGame.Stage > 1;
}

bool HasNextStage() {
  const int stage = CurrentGame.Stage;
  return stage <= kBattleStageCount - 1 && StageCleared(stage);
}

int CountFreeWords() {
  const int stage = CurrentGame.Stage;
  WF_ASSERT(stage >= 1 && stage <= kAnotherStage, kCheckArea);
  if (stage != kAnotherStage) return CountFreeWordsOfPool(stage);
  int free = 0;
  for (int pool = 1; pool <= kBattleStageCount; ++pool) free += CountFreeWordsOfPool(pool);
  return free;
}

void DrawStageSelectPicture() {
  if (const std::exception_ptr thumbnail_error = DrawOwnPicture(*BackBitmap)) {
    std::rethrow_exception(thumbnail_error);
  }
}

void DrawStageSelect() {
  const std::exception_ptr thumbnail_error = DrawOwnPicture(*BackBitmap);
  DrawRecordsButton(*BackBitmap);
  if (thumbnail_error) {
    // The complete screen is shown before the error is reported.
    StageSelectFrame();
    RepaintScreen();
    std::rethrow_exception(thumbnail_error);
  }
}

void StageSelectFrame() {
  BackBitmap->DrawToBitmap(*MainBitmap, 0, 0);
  HighlightHovered(ThumbnailRect);
  if (HasPrevStage()) HighlightHovered(PrevStageRect);
  if (HasNextStage()) HighlightHovered(NextStageRect);
  HighlightHovered(ConfigButtonRect);
  HighlightHovered(RecordsButtonRect);
}

void StageSelectClick() {
  if (MouseInRect(ThumbnailRect)) {
    SetScreenState(ssStageIntro);
  } else if (MouseInRect(PrevStageRect) && HasPrevStage()) {
    SoundCues::PlayWave(txt::kWavePopon, false);
    --CurrentGame.Stage;
    DrawScreen();
  } else if (MouseInRect(NextStageRect) && HasNextStage()) {
    SoundCues::PlayWave(txt::kWavePopon, false);
    ++CurrentGame.Stage;
    DrawScreen();
  } else if (MouseInRect(ConfigButtonRect)) {
    SoundCues::PlayWave(txt::kWaveGaso, false);
    SetScreenState(ssRangeSettings);
  } else if (MouseInRect(RecordsButtonRect)) {
    SoundCues::PlayWave(txt::kWavePopon, false);
    ShowRecords();
  }
}

}  // namespace wf
