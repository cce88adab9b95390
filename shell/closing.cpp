// The ends of the program: a close saves with its boxes, offering a retry; a session end, a
// hidden window and a lost display save without any.
#include <cstdio>

#include "game/game_data_check.h"
#include "game/saving.h"
#include "shell/program.h"
#include "texts.h"

namespace wf {

void Program::OnClose() {
  Guarded([&] {
    if (Ending_) return;
    if (!GameLoaded_ || ScreenOf(Game_->Record) == Screen::kTitle) {
      End(ExitStatus_);
      return;
    }
    Ending_ = true;
    Messages_.Inform(txt::kSaving, txt::kSaveCaption);
    Messages_.Then([this] { TrySaveBeforeEnd(); });
  });
}

void Program::TrySaveBeforeEnd() {
  if (SaveRecord(Game_->Record)) {
    Messages_.Inform(txt::kSaved, txt::kSaveCaption);
    Messages_.Then([this] { End(0); });
    return;
  }
  Messages_.Ask(txt::kSaveRetry, txt::kSaveCaption, MessageButtons::kYesNo,
                [this](MessageAnswer answer) {
                  if (answer == MessageAnswer::kYes) {
                    TrySaveBeforeEnd();
                  } else {
                    End(0);
                  }
                });
}

void Program::OnHidden() {
  if (GameLoaded_) SaveRecordIfSound(Game_->Record);
}

void Program::OnSessionEnd() {
  Messages_.Clear();
  const GameData& record = Game_->Record;
  const bool save_due =
      GameLoaded_ && ScreenOf(record) != Screen::kTitle && FindImpossibleField(record).empty();
  if (save_due && !SaveRecord(record)) {
    // Nobody can answer a box: the failure goes to the log, and the last save stays as it was.
    std::fprintf(stderr, "wordfell: the game could not be saved to %s; the last save is kept\n",
                 HostWritePath(txt::kSaveFileName).c_str());
    End(kFailureStatus);
    return;
  }
  End(ExitStatus_ == kBrokenInvariantStatus ? ExitStatus_ : 0);
}

}  // namespace wf
