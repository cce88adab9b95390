// The choices around the battles: the level range of the range settings and the stage the
// stage select shows.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/game.h"
#include "texts.h"

namespace wf {

// Level names 1..5 (index 0 unused).
inline constexpr std::array<std::string_view, kLevelCount + 1> LevelNames = {
    "", txt::kLevelName1, txt::kLevelName2, txt::kLevelName3, txt::kLevelName4, txt::kLevelName5};

// The level range as the records show it: "from～to", or the one level's name when from and
// to are the same (code page 932).
std::string LevelRangeText(int from, int to);

// Stage 26, the extra stage that asks the words of all 25 pools together.
inline constexpr int kAnotherStage = 26;

// The clicked level 1..5 grows the range down or up, or shrinks it to that one level.
void ChangeRange(GameData& record, int level);
// Words of the levels LevelFrom..LevelTo; 0 when LevelTo is below LevelFrom.
int RangeWordTotal(const GameData& record);
// Words per stage when total words are cut into 25 stages, rounded up.
int WordsPerStage(int total);

bool HasPrevStage(const GameData& record);
// The current stage is 1..24 and cleared.
bool HasNextStage(const GameData& record);
// Words of the current stage's pool that are not sealed; for stage 26, of all 25 pools.
int CountFreeWords(const Game& game);

}  // namespace wf
