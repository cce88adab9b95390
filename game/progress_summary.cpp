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
  const Dictionary& dictionary = words[static_cast<std::size_t>(stage - 1)];
  WordFigures figures{StageLevel[static_cast<std::size_t>(stage - 1)],
                      stage,
                      number,
                      LifeOf(game, stage, number),
                      {},
                      {}};
  if (number <= dictionary.Count) {
    figures.word = dictionary.Words[static_cast<std::size_t>(number - 1)];
    figures.meaning = dictionary.Meanings[static_cast<std::size_t>(number - 1)];
  }
  return figures;
}

bool Harder(const WordFigures& a, const WordFigures& b) {
  if (a.life != b.life) return a.life > b.life;
  if (a.source_stage != b.source_stage) return a.source_stage < b.source_stage;
  return a.number < b.number;
}

int Rounded(long long numerator, long long denominator) {
  return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}

}  // namespace

ProgressSummary SummarizeProgress(const GameData& game, const BattleStagePools& pools,
                                  const WordTables& words, int hardest_count) {
  ProgressSummary summary;
  summary.level_from = game.LevelFrom;
  summary.level_to = game.LevelTo;
  for (int s = 1; s <= kSourceStageCount; ++s) {
    const int level = StageLevel[static_cast<std::size_t>(s - 1)];
    LevelFigures& figures = summary.levels[static_cast<std::size_t>(level - 1)];
    const bool in_range = InRange(game, level);
    for (int n = 1; n <= StageWordCount[static_cast<std::size_t>(s - 1)]; ++n) {
      const int life = LifeOf(game, s, n);
      if (life == 0) {
        ++figures.sealed;
      } else if (in_range) {
        ++figures.alive;
      } else {
        ++figures.outside;
      }
      if (in_range) {
        ++summary.range_words;
        ++summary.lives[static_cast<std::size_t>(std::min(life, kMaxWordLife))];
      }
    }
  }
  for (int b = 1; b <= kBattleStageCount; ++b) {
    BattleStageFigures& stage = summary.stages[static_cast<std::size_t>(b - 1)];
    const StagePool& pool = pools[static_cast<std::size_t>(b - 1)];
    stage.cleared = game.Stages[b - 1].Cleared != 0;
    stage.words = pool.Count;
    stage.sealed = pool.Count - CountLivingPoolWords(game, pool);
    if (stage.cleared) ++summary.cleared_stages;
  }
  summary.hardest = RangeWordsByLife(game, words, kStartWordLife + 1);
  if (static_cast<int>(summary.hardest.size()) > hardest_count) {
    summary.hardest.resize(static_cast<std::size_t>(std::max(hardest_count, 0)));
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
  for (const LevelFigures& figures : levels) alive += figures.alive;
  return alive;
}

int CountLivingPoolWords(const GameData& game, const StagePool& pool) {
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
  const int first = Rounded(1LL * level.sealed * length, total);
  const int second = Rounded(1LL * (level.sealed + level.alive) * length, total);
  return {first, second - first, length - second};
}

}  // namespace wf
