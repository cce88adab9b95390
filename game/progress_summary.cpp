#include "game/progress_summary.h"

#include <algorithm>

namespace wf {

namespace {

int LifeOf(const GameData& game, int stage, int number) {
  return game.Stages[stage - 1].WordLife[number - 1];
}

bool InRange(const GameData& game, int level) {
  return level >= game.LevelFrom && level <= game.LevelTo;
}

WordFigures FiguresOf(const GameData& game, const WordTables& words, int stage, int number) {
  const SourceStageWords& dictionary = words[static_cast<std::size_t>(stage - 1)];
  WordFigures figures{StageLevel[static_cast<std::size_t>(stage - 1)],
                      stage,
                      number,
                      LifeOf(game, stage, number),
                      {},
                      {}};
  if (number <= dictionary.Count) {
    figures.Word = dictionary.Words[static_cast<std::size_t>(number - 1)];
    figures.Meaning = dictionary.Meanings[static_cast<std::size_t>(number - 1)];
  }
  return figures;
}

bool Harder(const WordFigures& a, const WordFigures& b) {
  if (a.Life != b.Life) return a.Life > b.Life;
  if (a.SourceStage != b.SourceStage) return a.SourceStage < b.SourceStage;
  return a.Number < b.Number;
}

int Rounded(long long numerator, long long denominator) {
  return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}

}  // namespace

ProgressSummary SummarizeProgress(const GameData& game, const AllBattleStages& pools,
                                  const WordTables& words, int hardest_count) {
  ProgressSummary summary;
  summary.LevelFrom = game.LevelFrom;
  summary.LevelTo = game.LevelTo;
  for (int s = 1; s <= kSourceStageCount; ++s) {
    const int level = StageLevel[static_cast<std::size_t>(s - 1)];
    LevelFigures& figures = summary.Levels[static_cast<std::size_t>(level - 1)];
    const bool in_range = InRange(game, level);
    for (int n = 1; n <= StageWordCount[static_cast<std::size_t>(s - 1)]; ++n) {
      const int life = LifeOf(game, s, n);
      if (life == 0) {
        ++figures.Sealed;
      } else if (in_range) {
        ++figures.Alive;
      } else {
        ++figures.Outside;
      }
      if (in_range) {
        ++summary.RangeWords;
        ++summary.Lives[static_cast<std::size_t>(std::min(life, kMaxWordLife))];
      }
    }
  }
  for (int b = 1; b <= kBattleStageCount; ++b) {
    BattleStageFigures& stage = summary.Stages[static_cast<std::size_t>(b - 1)];
    const BattleStageWords& pool = pools[static_cast<std::size_t>(b - 1)];
    stage.Cleared = game.Stages[b - 1].Cleared != 0;
    stage.Words = pool.Count;
    stage.Sealed = pool.Count - CountLivingWords(game, pool);
    if (stage.Cleared) ++summary.ClearedStages;
  }
  summary.Hardest = RangeWordsByLife(game, words, kStartWordLife + 1);
  if (static_cast<int>(summary.Hardest.size()) > hardest_count) {
    summary.Hardest.resize(static_cast<std::size_t>(std::max(hardest_count, 0)));
  }
  return summary;
}

std::vector<WordFigures> RangeWordsByLife(const GameData& game, const WordTables& words,
                                          int min_life, int level) {
  std::vector<WordFigures> found;
  for (int s = 1; s <= kSourceStageCount; ++s) {
    const int stage_level = StageLevel[static_cast<std::size_t>(s - 1)];
    if (!InRange(game, stage_level) || (level != 0 && stage_level != level)) continue;
    for (int n = 1; n <= StageWordCount[static_cast<std::size_t>(s - 1)]; ++n) {
      if (LifeOf(game, s, n) >= min_life) found.push_back(FiguresOf(game, words, s, n));
    }
  }
  std::stable_sort(found.begin(), found.end(), Harder);
  return found;
}

int ProgressSummary::AliveInRange() const {
  int alive = 0;
  for (const LevelFigures& figures : Levels) alive += figures.Alive;
  return alive;
}

int CountLivingWords(const GameData& game, const BattleStageWords& pool) {
  int living = 0;
  for (int k = 0; k < pool.Count; ++k) {
    const int stage = pool.SourceStage[static_cast<std::size_t>(k)];
    const int number = pool.Word[static_cast<std::size_t>(k)];
    if (LifeOf(game, stage, number) != 0) ++living;
  }
  return living;
}

int Percent(int count, int total) {
  return total <= 0 ? 0 : Rounded(100LL * count, total);
}

std::array<int, 3> BarLengths(const LevelFigures& level, int length) {
  const int total = level.Total();
  if (total <= 0) return {0, 0, 0};
  const int first = Rounded(1LL * level.Sealed * length, total);
  const int second = Rounded(1LL * (level.Sealed + level.Alive) * length, total);
  return {first, second - first, length - second};
}

}  // namespace wf
