// One game: the saved record, the words it asks, the battle pools cut from the record's level
// range and the random source of its draws. The program owns one; the rules, the screens and
// the tools are given it (or the parts they need) and keep no state of their own.
#pragma once

#include "game/game_data.h"
#include "game/random.h"
#include "game/stage_pools.h"
#include "game/word_tables.h"

namespace wf {

struct Game {
  GameData Record{};
  WordTables Words;  // read-only once loaded
  BattleStagePools Pools;
  RandomSource Random;
};

}  // namespace wf
