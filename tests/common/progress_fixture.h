// A game record with known progress, for the records screen, the progress figures and the
// kit's report and export. Levels 1..3 are chosen; with the synthetic words (see
// synthetic_words.h) the figures are:
//   level 1 (786 words): 393 sealed (50%), 393 alive       stages 1 and 2 (words 1..131)
//   level 2 (1778):      all alive                          sealed
//   level 3 (2096):      all alive
//   level 4 (1520):      152 sealed (10%), 1368 outside (90%)
//   level 5 (1274):      all outside
//   cleared battle stages: 1, 2, 5
//   the hardest living words of the range, by (source stage, word number, life):
//     (3, 7, 10), (4, 5, 9), (10, 1, 9), (5, 2, 4), (6, 3, 3), then the words of life 1 from
//     (2, 132) on; (25, 1) with life 10 and (17, 200) with life 8 lie outside the range.
#pragma once

#include "game/game_data.h"
#include "game/word_tables.h"

namespace wf::test {

// Indices into SyntheticWords() of the hardest words, placed cyclically over the stages of
// their level: (3, 7) is level-1 word 20, (4, 5) level-2 word 24, (10, 1) level-3 word 0,
// (5, 2) level-2 word 7, (6, 3) level-2 word 14, (2, 132) level-1 word 394.
inline constexpr int kHardestSyntheticIndex[] = {20, 786 + 24, 786 + 1778, 786 + 7, 786 + 14, 394};

inline void SetProgressFixture(GameData& game) {
  for (int s = 1; s <= kSourceStageCount; ++s) {
    StageProgress& stage = game.Stages[s - 1];
    for (int n = 1; n <= kMaxStageWords; ++n) stage.WordLife[n - 1] = n <= StageWordCount[s - 1];
    stage.Cleared = 0;
  }
  for (int n = 1; n <= 262; ++n) game.Stages[0].WordLife[n - 1] = 0;
  for (int n = 1; n <= 131; ++n) game.Stages[1].WordLife[n - 1] = 0;
  for (int n = 1; n <= 152; ++n) game.Stages[16].WordLife[n - 1] = 0;
  game.Stages[2].WordLife[6] = 10;
  game.Stages[3].WordLife[4] = 9;
  game.Stages[9].WordLife[0] = 9;
  game.Stages[4].WordLife[1] = 4;
  game.Stages[5].WordLife[2] = 3;
  game.Stages[24].WordLife[0] = 10;
  game.Stages[16].WordLife[199] = 8;
  for (const int b : {1, 2, 5}) game.Stages[b - 1].Cleared = 1;
  game.LevelFrom = 1;
  game.LevelTo = 3;
  game.Stage = 3;
  SetScreen(game, Screen::kStageSelect);
}

}  // namespace wf::test
