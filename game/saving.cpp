#include "game/saving.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/game_data_check.h"
#include "game/word_tables.h"
#include "platform/common/safe_file.h"
#include "platform/platform.h"
#include "support/save_file.h"
#include "texts.h"

namespace wf {

SavedGame LoadSavedGame(GameData& record) {
  const std::string result = LoadCheckedGameData(HostPath(txt::kSaveFileName), record);
  if (result == txt::kSuccess) return SavedGame::kLoaded;
  if (result == txt::kNoSaveFile) return SavedGame::kNone;
  return SavedGame::kUnreadable;
}

bool LoadVer2Save(GameData& record) {
  return LoadCheckedVer2GameData(HostPath(txt::kSaveFileName), record) == txt::kSuccess;
}

bool CopySaveToVer2() {
  std::vector<std::uint8_t> save;
  if (ReadGameFile(HostPath(txt::kSaveFileName), SaveFile::kCapacity + SaveFile::kCheckByteCount,
                   save) != FileReadStatus::kRead) {
    return false;
  }
  return ReplaceFileDurably(HostWritePath(txt::kSaveVer2FileName),
                            std::string(txt::kTempFileSuffix), {save});
}

bool SaveRecord(const GameData& record) {
  return SaveFile::SaveData(&record, kGameDataSizeVer3) == txt::kSuccess;
}

bool SaveRecordIfSound(const GameData& record) {
  if (ScreenOf(record) == Screen::kTitle) return false;
  if (!FindImpossibleField(record).empty()) return false;
  return SaveRecord(record);
}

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
      KeepWrittenFiles();
      return error ? std::string() : name;
    }
    if (std::filesystem::exists(name, error)) continue;
    // A file system without hard links: rename onto the name just found free.
    if (::rename(host_path.c_str(), name.c_str()) != 0) return {};
    KeepWrittenFiles();
    return name;
  }
  return {};
}

void ResetStageProgress(StageProgress& progress, int stage) {
  for (std::uint8_t& life : progress.WordLife) life = 0;
  for (int n = 1; n <= StageWordCount[stage - 1]; ++n) progress.WordLife[n - 1] = 1;
  progress.Cleared = 0;
}

void NewGame(GameData& record) {
  for (int s = 1; s <= kSourceStageCount; ++s) ResetStageProgress(record.Stages[s - 1], s);
  SetScreen(record, Screen::kRangeSettings);
  record.Stage = 1;
  record.LevelFrom = 1;
  record.LevelTo = 3;
}

}  // namespace wf
