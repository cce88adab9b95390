// The player's progress in figures, computed from a game record and the loaded words only:
// per level how many words are sealed, alive or outside the chosen range, the battle stages'
// cleared marks and sealed words, the spread of word lives and the hardest living words. The
// records screen and the kit's report and export all read these figures.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "game/battle_stages.h"
#include "game/game_data.h"
#include "game/word_tables.h"

namespace wf {

// Every word of one level falls in exactly one of the three parts.
struct LevelFigures {
  int Sealed = 0;   // life 0, whether or not the level is in the chosen range
  int Alive = 0;    // living words of a level inside the chosen range
  int Outside = 0;  // living words of a level outside the chosen range
  int Total() const { return Sealed + Alive + Outside; }
};

struct BattleStageFigures {
  bool Cleared = false;
  int Words = 0;   // words of the stage's pool
  int Sealed = 0;  // of those, sealed
};

struct WordFigures {
  int Level = 0;
  int SourceStage = 0;
  int Number = 0;
  int Life = 0;
  std::string_view Word;     // code page 932, into the word tables
  std::string_view Meaning;  // code page 932, into the word tables
};

struct ProgressSummary {
  int LevelFrom = 0;
  int LevelTo = 0;
  std::array<LevelFigures, kLevelCount> Levels{};  // level L at index L - 1
  std::array<BattleStageFigures, kBattleStageCount> Stages{};
  int ClearedStages = 0;
  int RangeWords = 0;
  // Words of the chosen range per life 0..kMaxWordLife.
  std::array<int, kMaxWordLife + 1> Lives{};
  // The words of the chosen range missed more often than hit, whose life is above the one
  // every word starts with, hardest first (see RangeWordsByLife): none in a new game.
  std::vector<WordFigures> Hardest;
  // Living words of the chosen range (all levels' alive).
  int AliveInRange() const;
};

// The life every word has before it is first asked.
inline constexpr int kStartWordLife = 1;

// pools must be the ones built for game's level range. hardest holds at most hardest_count
// words.
ProgressSummary SummarizeProgress(const GameData& game, const AllBattleStages& pools,
                                  const WordTables& words, int hardest_count);

// The words of game's level range whose life is at least min_life (0 takes sealed words too),
// of one level (0 = every level of the range): highest life first, ties in source-stage and
// word-number order (and so in level order).
std::vector<WordFigures> RangeWordsByLife(const GameData& game, const WordTables& words,
                                          int min_life, int level = 0);

// Words of the pool whose life is not 0.
int CountLivingWords(const GameData& game, const BattleStageWords& pool);

// count / total in whole percent, rounded half up; 0 for an empty total.
int Percent(int count, int total);

// A bar of length pixels cut into the sealed, alive and outside parts of the level in
// proportion; every boundary is rounded from the running sum, so the parts add up to length.
// All three are 0 for a level without words.
std::array<int, 3> BarLengths(const LevelFigures& level, int length);

}  // namespace wf
