#include "shell/records_view.h"

#include "draw/records_screen.h"
#include "draw/screen_common.h"
#include "draw/stage_select_screen.h"
#include "game/game_data.h"
#include "game/progress_summary.h"
#include "game/stage_pools.h"
#include "game/word_tables.h"
#include "shell/main_form.h"
#include "shell/word_speech.h"

namespace wf {

namespace {
bool records_shown = false;
}

bool RecordsShown() {
  return records_shown;
}

void ShowRecords() {
  if (CurrentGame.ScreenState != ssStageSelect || FlashCountdown > 0) return;
  records_shown = true;
  DrawRecordsScreen(*MainBitmap,
                    SummarizeProgress(CurrentGame, StagePools, Dictionaries, kHardestWordsShown),
                    SpeechSwitchOn());
  RepaintScreen();
}

void CloseRecords() {
  if (!records_shown) return;
  records_shown = false;
  StageSelectFrame();
  RepaintScreen();
}

void DropRecordsView() {
  records_shown = false;
}

bool RecordsKey(const KeyPress& key) {
  if (records_shown) {
    if (key.code == kKeyEscape) CloseRecords();
    return true;
  }
  if (key.code != 'r' || key.ctrl || key.alt || CurrentGame.ScreenState != ssStageSelect) {
    return false;
  }
  ShowRecords();
  return true;
}

}  // namespace wf
