#include "game/merged_file_loader.h"

#include <string>
#include <utility>
#include <vector>

#include "game/written_form.h"
#include "support/assertion.h"
#include "support/string_helpers.h"
#include "support/text_file.h"
#include "texts.h"

namespace wf {

namespace {

constexpr int kMergedFileCapacity = 8001;
constexpr std::array<std::string_view, kLevelCount> kLevelDigit = {"1", "2", "3", "4", "5"};

void FailWithAdvice(std::string_view message, std::string_view file_name, std::string_view advice,
                    LoadReport& report) {
  std::string text(message);
  if (!advice.empty()) {
    text += "\r\n";
    text += advice;
  }
  report.FailReading(text, file_name);
}

bool PlaceMergedLines(std::vector<std::string_view>& lines, WordPlacement& placement,
                      const WordTables& words, LoadReport& report) {
  RemoveSkippedLines(lines);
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
      FailWithAdvice(std::string(txt::kBadLineEnd) + std::string(line), txt::kMergedFilePath,
                     placement.Advice, report);
      return false;
    }
    // The merged file holds the words in small letters; the player sees them as written.
    if (!placement.AddWord(level, WrittenForm(parts[1]), parts[2], report)) return false;
  }
  for (int s = 1; s <= kSourceStageCount; ++s) {
    if (words[s - 1].Count < StageWordCount[s - 1]) {
      FailWithAdvice(WithNumber(txt::kTooFewWords, StageLevel[s - 1]), txt::kVocabularyFilePath,
                     placement.Advice, report);
      return false;
    }
  }
  return true;
}

}  // namespace

WordPlacement::WordPlacement(WordTables& words) : Words_(words) {
  for (SourceStageWords& dictionary : Words_) dictionary.Count = 0;
}

bool WordPlacement::AddWord(int level, std::string_view word, std::string_view meaning,
                            LoadReport& report) {
  WF_ASSERT(level >= 1 && level <= kLevelCount, "game/merged_file_loader");
  int& cursor = Cursor_[level - 1];
  const int stage_count = LevelStageCount[level - 1];
  for (;;) {
    const int s = LevelStartStage[level - 1] + cursor;
    SourceStageWords& dictionary = Words_[s - 1];
    if (dictionary.Count < StageWordCount[s - 1]) {
      dictionary.Words[dictionary.Count] = word;
      dictionary.Meanings[dictionary.Count] = meaning;
      ++dictionary.Count;
      cursor = (cursor + 1) % stage_count;
      return true;
    }
    if (cursor >= stage_count - 1) {
      FailWithAdvice(WithNumber(txt::kTooManyWords, level), txt::kVocabularyFilePath, Advice,
                     report);
      return false;
    }
    ++cursor;
  }
}

bool LoadMergedFile(WordTables& words, LoadReport& report) {
  return LoadMergedFileFrom(txt::kMergedFilePath, txt::kMergedFileAdvice, words, report);
}

bool LoadMergedFileFrom(std::string_view file_name, std::string_view advice, WordTables& words,
                        LoadReport& report) {
  TextLines text;
  std::string reason;
  if (TextFile::ReadLineViews(file_name, kMergedFileCapacity, text, &reason) != txt::kSuccess) {
    FailWithAdvice(reason.empty() ? std::string(txt::kFileUnreadable)
                                  : reason + "\r\n" + std::string(txt::kFileUnreadable),
                   txt::kMergedFilePath, advice, report);
    return false;
  }
  // A merged line holds a level, a word and a meaning of at most a word file's line.
  constexpr std::size_t kMaxMergedLineBytes = kMaxWordLineBytes + 64;
  if (!CheckWordFileLines(file_name, text.Lines, report, kMaxMergedLineBytes)) return false;
  WordPlacement placement(words);
  placement.Advice = advice;
  return PlaceMergedLines(text.Lines, placement, words, report);
}

bool LoadMergedText(std::string text, WordTables& words, LoadReport& report) {
  TextLines lines;
  lines.Bytes = std::move(text);
  if (!TextFile::CutLines(kMergedFileCapacity, lines)) {
    report.FailReading(txt::kFileUnreadable, txt::kMergedFilePath);
    return false;
  }
  WordPlacement placement(words);
  return PlaceMergedLines(lines.Lines, placement, words, report);
}

}  // namespace wf
