#include "game/saving.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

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
  std::filesystem::copy_file(HostPath(txt::kSaveFileName), HostWritePath(txt::kSaveVer2FileName),
                             std::filesystem::copy_options::overwrite_existing, error);
  return !error;
}

// After the refusal of a save that loads neither way: the offer to keep it aside under a new
// name and start a new game. False (and LoadAborted) when the player declines or it fails.
bool OfferNewGameOverDamagedSave() {
  Inform(txt::kLoadGameFailed, txt::kSaveCaption);
  if (Host().ShowMessage(txt::kKeepDamagedSave, txt::kSaveCaption, MessageButtons::kYesNo) !=
      MessageAnswer::kYes) {
    TerminateWithFailure();
    LoadAborted = true;
    return false;
  }
  const std::string kept = KeepDamagedSave(HostWritePath(txt::kSaveFileName), std::time(nullptr));
  KeepWrittenFiles();
  if (kept.empty()) {
    AbortWith(txt::kKeepDamagedSaveFailed, txt::kSaveCaption);
    return false;
  }
  // The kept name is the save's name with ASCII digits added: the same in code page 932.
  Inform(std::string(txt::kKeptDamagedSave) + std::filesystem::path(kept).filename().string(),
         txt::kSaveCaption);
  return true;
}

}  // namespace

std::string KeepDamagedSave(const std::string& host_path, std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = host_path + std::string(txt::kDamagedSaveMark) + stamp;
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    const std::string name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    // A hard link never replaces an existing file; the old name goes only once the new one is
    // in place.
    std::error_code error;
    std::filesystem::create_hard_link(host_path, name, error);
    if (!error) {
      std::filesystem::remove(host_path, error);
      return error ? std::string() : name;
    }
    if (std::filesystem::exists(name, error)) continue;
    // A file system without hard links: rename onto the name just found free.
    if (::rename(host_path.c_str(), name.c_str()) == 0) return name;
    return {};
  }
  return {};
}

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
  if (!LoadAborted) OfferNewGameOverDamagedSave();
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
