// Loading "dat\Marged.txt" into Dictionaries with the cyclic placement of each level's words
// over the level's source stages.
#pragma once

#include <array>
#include <string_view>

#include "game/word_tables.h"

namespace wf {

// Per level (index L - 1): the 0-based offset, within the level's stages, of the stage that
// receives the level's next word. Used only while the merged file loads.
extern std::array<int, kLevelCount> LevelCursor;

// Empties every dictionary and sets every cursor to the level's first stage.
void ResetWordPlacement();

// Places a word of level L (1..5) in the next stage of its level that has room; fatal when the
// last stage of the level is full.
void AddWord(int level, std::string_view word, std::string_view meaning);

// Fills Dictionaries from "dat\Marged.txt", each word as written (WrittenForm); any failure is
// fatal (LoadAborted), and its box tells the player to delete the file so that it is built
// again.
void LoadMergedFile();
// The same from the file file_name, with advice added to the error boxes instead.
void LoadMergedFileFrom(std::string_view file_name, std::string_view advice);

}  // namespace wf
