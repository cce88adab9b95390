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
    if (ending_) return;
    if (!game_loaded_ || ScreenOf(game_->Record) == Screen::kTitle) {
      End(exit_status_);
      return;
    }
    ending_ = true;
    messages_.Inform(txt::kSaving, txt::kSaveCaption);
    messages_.Then([this] { TrySaveBeforeEnd(); });
  });
}

void Program::TrySaveBeforeEnd() {
  if (SaveRecord(game_->Record)) {
    messages_.Inform(txt::kSaved, txt::kSaveCaption);
    messages_.Then([this] { End(0); });
    return;
  }
  messages_.Ask(txt::kSaveRetry, txt::kSaveCaption, MessageButtons::kYesNo,
                [this](MessageAnswer answer) {
                  if (answer == MessageAnswer::kYes) {
                    TrySaveBeforeEnd();
                  } else {
                    End(0);
                  }
                });
}

void Program::OnHidden() {
  if (game_loaded_) SaveRecordIfSound(game_->Record);
}

void Program::OnSessionEnd() {
  messages_.Clear();
  const GameData& record = game_->Record;
  const bool save_due = game_loaded_ && ScreenOf(record) != Screen::kTitle &&
                        FindImpossibleField(record).empty();
  if (save_due && !SaveRecord(record)) {
    // Nobody can answer a box: the failure goes to the log, and the last save stays as it was.
    std::fprintf(stderr, "wordfell: the game could not be saved to %s; the last save is kept\n",
                 HostWritePath(txt::kSaveFileName).c_str());
    End(kFailureStatus);
    return;
  }
  End(exit_status_ == kBrokenInvariantStatus ? exit_status_ : 0);
}

}  // namespace wf
