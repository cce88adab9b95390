#include "game/saving.h"

#include <filesystem>
#include <memory>

#include "game/game_data_check.h"
#include "game/merged_file_builder.h"
#include "game/merged_file_loader.h"
#include "game/stage_pools.h"
#include "game/word_tables.h"
#include "platform/platform.h"
#include "shell/application.h"
#include "shell/main_form.h"
#include "shell/word_speech.h"
#include "support/save_file.h"
#include "texts.h"

namespace wf {
namespace {

void Inform(std::string_view text, std::string_view caption) {
  Host().ShowMessage(text, caption, MessageButtons::kOk);
}

void AbortWith(std::string_view text, std::string_view caption) {
  Inform(text, caption);
  TerminateWithFailure();
  LoadAborted = true;
}

bool CopySaveToVer2() {
  std::error_code error;
  std::filesystem::copy_file(HostPath(txt::kSaveFileName), HostPath(txt::kSaveVer2FileName),
                             std::filesystem::copy_options::overwrite_existing, error);
  return !error;
}

}  // namespace

void InitGameData() {
  LoadAborted = false;
  std::error_code error;
  if (!std::filesystem::exists(HostPath(txt::kMergedFilePath), error)) BuildMergedFile();
  if (LoadAborted) return;
  LoadMergedFile();
  if (LoadAborted) return;
  if (!LoadGame()) NewGame();
  if (LoadAborted) return;
  BuildStagePools();
  DrawScreen();
  // A question restored from the save appears as a new one does.
  if (CurrentGame.ScreenState == ssQuestion) SpeakAskedWord();
}

bool LoadGame() {
  const std::string save_path = HostPath(txt::kSaveFileName);
  // A converted file is Ver3, so at most one conversion happens.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::string result = LoadCheckedGameData(save_path, CurrentGame);
    if (result == txt::kNoSaveFile) return false;
    if (result == txt::kSuccess) return true;
    if (attempt > 0 || !ConvertVer2Save()) break;
  }
  if (!LoadAborted) AbortWith(txt::kLoadGameFailed, txt::kSaveCaption);
  return false;
}

bool ConvertVer2Save() {
  auto record = std::make_unique<GameData>();
  if (LoadCheckedVer2GameData(HostPath(txt::kSaveFileName), *record) != txt::kSuccess) {
    return false;
  }
  Inform(txt::kLoadedVer2, txt::kSaveCaption);
  if (!CopySaveToVer2()) {
    AbortWith(txt::kCopyToVer2Failed, txt::kSaveVer2Caption);
    return false;
  }
  Inform(txt::kCopiedToVer2, txt::kSaveVer2Caption);
  // The Ver2 fields sit at the same offsets; the level range is already 1..5.
  if (SaveFile::SaveData(record.get(), kGameDataSizeVer3) != txt::kSuccess) {
    AbortWith(txt::kConvertSaveFailed, txt::kSaveCaption);
    return false;
  }
  Inform(txt::kSavedVer3, txt::kSaveCaption);
  return true;
}

void ResetStageProgress(StageProgress& progress, int stage) {
  for (std::uint8_t& life : progress.WordLife) life = 0;
  for (int n = 1; n <= StageWordCount[stage - 1]; ++n) progress.WordLife[n - 1] = 1;
  progress.Cleared = 0;
}

void NewGame() {
  for (int s = 1; s <= kSourceStageCount; ++s) ResetStageProgress(CurrentGame.Stages[s - 1], s);
  CurrentGame.ScreenState = ssRangeSettings;
  CurrentGame.Stage = 1;
  CurrentGame.LevelFrom = 1;
  CurrentGame.LevelTo = 3;
}

void SaveGame() {
  Inform(txt::kSaving, txt::kSaveCaption);
  for (;;) {
    if (SaveFile::SaveData(&CurrentGame, kGameDataSizeVer3) == txt::kSuccess) {
      Inform(txt::kSaved, txt::kSaveCaption);
      return;
    }
    const MessageAnswer answer =
        Host().ShowMessage(txt::kSaveRetry, txt::kSaveCaption, MessageButtons::kYesNo);
    if (answer != MessageAnswer::kYes) return;
  }
}

bool SaveGameWithoutBoxes() {
  if (CurrentGame.ScreenState == ssTitle) return false;
  if (!FindImpossibleField(CurrentGame).empty()) return false;
  return SaveFile::SaveData(&CurrentGame, kGameDataSizeVer3) == txt::kSuccess;
}

}  // namespace wf
