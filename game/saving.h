// Starting the game data at the title click, the save on close, and the old save version's
// conversion.
#pragma once

#include <ctime>
#include <string>

#include "game/game_data.h"

namespace wf {

// Builds a missing merged word file, loads the words, loads the saved game (or starts a new
// one), builds the stage pools and draws the current screen. Fatal errors set LoadAborted.
void InitGameData();

// "save.dat" into CurrentGame: true when a game was loaded; false when there is none, when the
// player chose to keep a damaged save aside and start anew, or after a fatal error (LoadAborted).
bool LoadGame();
// Keeps the damaged save at host_path under "<host_path>.damaged-YYYYMMDD-HHMMSS" (local time
// now), adding "-2", "-3", ... when that name is taken, never replacing a file. Returns the new
// host name, or empty when the file could not be moved.
std::string KeepDamagedSave(const std::string& host_path, std::time_t now);
// Converts a Ver2 "save.dat" into Ver3, keeping the old file as "saveVer2.dat".
bool ConvertVer2Save();
void NewGame();
void ResetStageProgress(StageProgress& progress, int stage);

// Saves CurrentGame to "save.dat" with its message boxes, offering a retry on failure.
void SaveGame();
// The same save without any box or retry, for an end nobody can answer (a logout, a lost
// display, a broken invariant): only off the title, where a game was loaded, and only a record
// that passes the load check, so that a damaged record never replaces the last good save.
// True when the save was written.
bool SaveGameWithoutBoxes();

}  // namespace wf
