// The word tables filled from the merged word file, the constant stage and level tables, and
// the report every start-up file error is handed back in.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_data.h"
#include "support/text_file.h"

namespace wf {

inline constexpr int kSourceStageCount = 25;
inline constexpr int kBattleStageCount = 25;
inline constexpr int kLevelCount = 5;
inline constexpr int kMaxWordLife = 10;

// Constant tables, 0-based: the entry of source stage s is at index s - 1, of level L at L - 1.
inline constexpr std::array<int, kSourceStageCount> StageWordCount = {
    262, 262, 262, 296, 296, 296, 296, 297, 297, 299, 299, 299, 299,
    300, 300, 300, 304, 304, 304, 304, 304, 318, 318, 319, 319};
inline constexpr std::array<int, kSourceStageCount> StageLevel = {
    1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5};
inline constexpr std::array<int, kLevelCount> LevelStartStage = {1, 4, 10, 17, 22};
inline constexpr std::array<int, kLevelCount> LevelStageCount = {3, 6, 7, 5, 4};

// One source stage's words; word number n is at index n - 1.
struct Dictionary {
  std::int32_t Count = 0;
  std::array<std::string, kMaxStageWords> Words;
  std::array<std::string, kMaxStageWords> Meanings;
};

// The words of every source stage: source stage s at index s - 1. Filled by loading the merged
// word file and read-only afterwards.
using WordTables = std::array<Dictionary, kSourceStageCount>;

// The first failure of reading, building or loading the word files (or the save), for the
// caller to show: a box with this text and caption, after which the program ends.
struct LoadReport {
  bool Failed = false;
  std::string Message;  // code page 932, lines separated by CR LF
  std::string Caption;  // the file's name and what failed, code page 932

  // Keeps the first failure only: later ones are consequences of it.
  void Fail(std::string_view message, std::string_view caption);
  // A file that could not be read: the caption is the file's name + "読み込みエラー".
  void FailReading(std::string_view message, std::string_view file_name);
};

// A caller-owned line array: its size is the capacity, a separate count says how many are used.
using LineArray = std::vector<std::string>;

// Reads the file into lines, which must be sized to the capacity; false (and the report) on
// any failure.
bool ReadLines(std::string_view file_name, LineArray& lines, int& count, LoadReport& report);
// The same as views into text, at most capacity lines.
bool ReadLines(std::string_view file_name, std::size_t capacity, TextLines& text,
               LoadReport& report);

// The longest line of a word file: four times the meaning a question row can show.
inline constexpr std::size_t kMaxWordLineBytes = 1024;

// Checks every line of a word file as read: code page 932 text (a file saved as UTF-8 is
// not) of at most max_line_bytes. False (and the report, naming the file and the first bad
// line's number) otherwise.
bool CheckWordFileLines(std::string_view file_name, const std::vector<std::string_view>& lines,
                        LoadReport& report, std::size_t max_line_bytes = kMaxWordLineBytes);

// True for an empty line and a line whose first character is "#".
bool IsSkippedLine(std::string_view line);

// Drops the skipped lines of entries 0..count-1, keeping the order of the others.
void RemoveSkippedLines(LineArray& lines, int& count);
void RemoveSkippedLines(std::vector<std::string_view>& lines);

// "レベル：" style messages end in a decimal number.
std::string WithNumber(std::string_view text, int number);

}  // namespace wf
