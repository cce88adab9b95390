#include "game/merged_file_loader.h"

#include <string>
#include <vector>

#include "game/written_form.h"
#include "support/assertion.h"
#include "support/string_helpers.h"
#include "support/text_file.h"
#include "texts.h"

namespace wf {

std::array<int, kLevelCount> LevelCursor{};

namespace {

constexpr int kMergedFileCapacity = 8001;
constexpr std::array<std::string_view, kLevelCount> kLevelDigit = {"1", "2", "3", "4", "5"};

// What the player can do about a merged file that does not load, added to every error box of
// the load in progress.
std::string load_advice;

void ShowMergedLoadError(std::string_view message, std::string_view file_name) {
  std::string text(message);
  if (!load_advice.empty()) {
    text += "\r\n";
    text += load_advice;
  }
  ShowLoadError(text, file_name);
}

void PlaceMergedLines(std::vector<std::string_view>& lines);

void ShowBadMergedLine(std::string_view line) {
  std::string message(txt::kBadLineEnd);
  message += line;
  ShowMergedLoadError(message, txt::kMergedFilePath);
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
      ShowMergedLoadError(WithNumber(txt::kTooManyWords, level), txt::kVocabularyFilePath);
      return;
    }
    ++cursor;
  }
}

void LoadMergedFile() {
  LoadMergedFileFrom(txt::kMergedFilePath, txt::kMergedFileAdvice);
}

void LoadMergedFileFrom(std::string_view file_name, std::string_view advice) {
  load_advice = advice;
  TextLines text;
  if (TextFile::InTextLines(file_name, kMergedFileCapacity, text) != txt::kSuccess) {
    ShowMergedLoadError(txt::kFileUnreadable, txt::kMergedFilePath);
  }
  if (!LoadAborted) PlaceMergedLines(text.lines);
  load_advice.clear();
}

namespace {

void PlaceMergedLines(std::vector<std::string_view>& lines) {
  RemoveSkippedLines(lines);

  ResetWordPlacement();
  std::vector<std::string_view> parts;
  for (const std::string_view line : lines) {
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
    // The merged file holds the words in small letters; the player sees them as written.
    AddWord(level, WrittenForm(parts[1]), parts[2]);
    if (LoadAborted) return;
  }

  for (int s = 1; s <= kSourceStageCount; ++s) {
    if (Dictionaries[s - 1].Count < StageWordCount[s - 1]) {
      ShowMergedLoadError(WithNumber(txt::kTooFewWords, StageLevel[s - 1]),
                          txt::kVocabularyFilePath);
      return;
    }
  }
}

}  // namespace

}  // namespace wf
