// The game record on disk: loading the save of either version, saving, keeping a damaged save
// aside, and a new game.
#pragma once

#include <ctime>
#include <string>

#include "game/game_data.h"

namespace wf {

enum class SavedGame { kLoaded, kNone, kUnreadable };
// "save.dat" as the current version into record (left as it was unless kLoaded): kNone when
// there is no save, kUnreadable when the file is there but not a usable current-version save.
SavedGame LoadSavedGame(GameData& record);
// "save.dat" as the previous version into record, completed with the level range 1..5.
bool LoadVer2Save(GameData& record);
// Copies "save.dat" over "saveVer2.dat".
bool CopySaveToVer2();
// Replaces "save.dat" with the record once the new file is complete on disk.
bool SaveRecord(const GameData& record);
// The save of an end nobody can answer (a logout, a lost display, a broken invariant): only
// off the title, where a game was loaded, and only a record that passes the load check, so
// that a damaged record never replaces the last good save. False when nothing was written.
bool SaveRecordIfSound(const GameData& record);

// Keeps the damaged save at host_path under "<host_path>.damaged-YYYYMMDD-HHMMSS" (local time
// now), adding "-2", "-3", ... when that name is taken, never replacing a file. Returns the new
// host name, or empty when the file could not be moved.
std::string KeepDamagedSave(const std::string& host_path, std::time_t now);

// A new game: every word alive, nothing cleared, stage 1, levels 1..3, the range settings.
void NewGame(GameData& record);
void ResetStageProgress(StageProgress& progress, int stage);

}  // namespace wf
