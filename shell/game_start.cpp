// Start-up at the title's click: the words (the merged word file built first when it is
// missing), then the saved game, converted from the previous version or kept aside when it is
// damaged, or a new game; then the game's screen.
#include <ctime>
#include <filesystem>
#include <memory>

#include "game/merged_file_builder.h"
#include "game/merged_file_loader.h"
#include "game/saving.h"
#include "shell/program.h"
#include "texts.h"

namespace wf {

void Program::StartGame() {
  if (LoadWords()) LoadOrStartGame();
}

bool Program::LoadWords() {
  LoadReport report;
  std::error_code error;
  if (!std::filesystem::exists(HostPath(txt::kMergedFilePath), error)) {
    BuildMergedFile(Game_->Words, report);
  }
  if (!report.Failed) LoadMergedFile(Game_->Words, report);
  if (!report.Failed) return true;
  EndWithBox(report.Message, report.Caption);
  return false;
}

void Program::LoadOrStartGame() {
  switch (LoadSavedGame(Game_->Record)) {
    case SavedGame::kLoaded:
      EnterLoadedGame();
      return;
    case SavedGame::kNone:
      NewGame(Game_->Record);
      EnterLoadedGame();
      return;
    case SavedGame::kUnreadable:
      break;
  }
  const auto ver2_record = std::make_shared<GameData>();
  if (LoadVer2Save(*ver2_record)) {
    ConvertVer2Save(ver2_record);
  } else {
    OfferNewGameOverDamagedSave();
  }
}

void Program::ConvertVer2Save(std::shared_ptr<const GameData> ver2_record) {
  Messages_.Inform(txt::kLoadedVer2, txt::kSaveCaption);
  Messages_.Then([this, ver2_record] {
    if (!CopySaveToVer2()) {
      EndWithBox(txt::kCopyToVer2Failed, txt::kSaveVer2Caption);
      return;
    }
    Messages_.Inform(txt::kCopiedToVer2, txt::kSaveVer2Caption);
    Messages_.Then([this, ver2_record] {
      // The previous version's fields sit at the same offsets; the level range is 1..5.
      if (!SaveRecord(*ver2_record)) {
        EndWithBox(txt::kConvertSaveFailed, txt::kSaveCaption);
        return;
      }
      Messages_.Inform(txt::kSavedVer3, txt::kSaveCaption);
      Messages_.Then([this] {
        if (LoadSavedGame(Game_->Record) == SavedGame::kLoaded) {
          EnterLoadedGame();
        } else {
          OfferNewGameOverDamagedSave();
        }
      });
    });
  });
}

void Program::OfferNewGameOverDamagedSave() {
  Messages_.Inform(txt::kLoadGameFailed, txt::kSaveCaption);
  Messages_.Ask(txt::kKeepDamagedSave, txt::kSaveCaption, MessageButtons::kYesNo,
                [this](MessageAnswer answer) {
                  if (answer != MessageAnswer::kYes) {
                    End(kFailureStatus);
                    return;
                  }
                  const std::string kept =
                      KeepDamagedSave(HostWritePath(txt::kSaveFileName), std::time(nullptr));
                  if (kept.empty()) {
                    EndWithBox(txt::kKeepDamagedSaveFailed, txt::kSaveCaption);
                    return;
                  }
                  // The kept name is the save's name with ASCII digits added: the same in code
                  // page 932.
                  Messages_.Inform(std::string(txt::kKeptDamagedSave) +
                                       std::filesystem::path(kept).filename().string(),
                                   txt::kSaveCaption);
                  Messages_.Then([this] {
                    NewGame(Game_->Record);
                    EnterLoadedGame();
                  });
                });
}

void Program::EnterLoadedGame() {
  BuildBattleStages(Game_->Record, Game_->BattleStages);
  GameLoaded_ = true;
  DrawScreen();
  // A question restored from the save appears as a new one does.
  if (ScreenOf(Game_->Record) == Screen::kQuestion) SpeakAskedWord();
}

}  // namespace wf
