// Loading "dat\Marged.txt" (the name keeps the data folder's historical spelling, which every
// existing data folder has) into the word tables, with the cyclic placement of each level's
// words over the level's source stages.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/word_tables.h"

namespace wf {

// Places the words of each level, in file order, over the level's source stages in turn.
class WordPlacement {
 public:
  // Empties every table of words.
  explicit WordPlacement(WordTables& words);

  // Places a word of level L (1..5) in the next stage of its level that has room; false (and
  // the report) when the last stage of the level is full.
  bool AddWord(int level, std::string_view word, std::string_view meaning, LoadReport& report);

  // What the player can do about a file that does not load, added to every error of the load.
  std::string Advice;

 private:
  WordTables& Words_;
  // Per level (index L - 1): the 0-based offset, within the level's stages, of the stage that
  // receives the level's next word.
  std::array<int, kLevelCount> Cursor_{};
};

// Fills words from "dat\Marged.txt", each word as written (WrittenForm); on any failure the
// report tells the player to delete the file so that it is built again.
bool LoadMergedFile(WordTables& words, LoadReport& report);
// The same from the file file_name, with advice added to the error instead.
bool LoadMergedFileFrom(std::string_view file_name, std::string_view advice, WordTables& words,
                        LoadReport& report);
// The same from the merged file's bytes held in memory (as BuildMergedText gives them).
bool LoadMergedText(std::string text, WordTables& words, LoadReport& report);

}  // namespace wf
