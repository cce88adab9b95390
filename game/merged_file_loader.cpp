#include "game/merged_file_loader.h"

#include <vector>

#include "support/assertion.h"
#include "support/string_helpers.h"
#include "texts.h"

namespace wf {

std::array<int, kLevelCount> LevelCursor{};

namespace {

constexpr int kMergedFileCapacity = 8001;
constexpr std::array<std::string_view, kLevelCount> kLevelDigit = {"1", "2", "3", "4", "5"};

void ShowBadMergedLine(std::string_view line) {
  std::string message(txt::kBadLineEnd);
  message += line;
  ShowLoadError(message, txt::kMergedFilePath);
}

}  // namespace

void ResetWordPlacement() {
  LevelCursor.fill(0);
  for (Dictionary& dictionary : Dictionaries) dictionary.Count = 0;
}

void AddWord(int level, std::string_view word, std::string_view meaning) {
  WF_ASSERT(level >= 1 && level <= kLevelCount, "UnitDictionary");
  int& cursor = LevelCursor[level - 1];
  const int stage_count = LevelStageCount[level - 1];
  for (;;) {
    const int s = LevelStartStage[level - 1] + cursor;
    Dictionary& dictionary = Dictionaries[s - 1];
    if (dictionary.Count < StageWordCount[s - 1]) {
      dictionary.Words[dictionary.Count] = word;
      dictionary.Meanings[dictionary.Count] = meaning;
      ++dictionary.Count;
      cursor = (cursor + 1) % stage_count;
      return;
    }
    if (cursor >= stage_count - 1) {
      ShowLoadError(WithNumber(txt::kTooManyWords, level), txt::kVocabularyFilePath);
      return;
    }
    ++cursor;
  }
}

void LoadMergedFile() {
  LineArray lines(kMergedFileCapacity);
  int count = 0;
  ReadLinesOrAbort(txt::kMergedFilePath, lines, count);
  if (LoadAborted) return;
  RemoveSkippedLines(lines, count);

  ResetWordPlacement();
  std::vector<std::string_view> parts;
  for (int i = 0; i < count; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    StringHelpers::SplitViews(line, "\t", parts);
    int level = 0;
    if (parts.size() == 3) {
      for (int L = 1; L <= kLevelCount && level == 0; ++L) {
        if (parts[0] == kLevelDigit[L - 1]) level = L;
      }
    }
    if (level == 0) {
      ShowBadMergedLine(line);
      return;
    }
    AddWord(level, parts[1], parts[2]);
    if (LoadAborted) return;
  }

  for (int s = 1; s <= kSourceStageCount; ++s) {
    if (Dictionaries[s - 1].Count < StageWordCount[s - 1]) {
      ShowLoadError(WithNumber(txt::kTooFewWords, StageLevel[s - 1]), txt::kVocabularyFilePath);
      return;
    }
  }
}

}  // namespace wf
