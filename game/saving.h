// Starting the game data at the title click, the save on close, and the old save version's
// conversion.
#pragma once

#include "game/game_data.h"

namespace wf {

// Builds a missing merged word file, loads the words, loads the saved game (or starts a new
// one), builds the stage pools and draws the current screen. Fatal errors set LoadAborted.
void InitGameData();

// "save.dat" into CurrentGame: true when a game was loaded; false when there is none, or after a
// fatal error (LoadAborted).
bool LoadGame();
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
