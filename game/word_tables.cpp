#include "game/word_tables.h"

#include <algorithm>

#include "support/text_file.h"
#include "texts.h"

namespace wf {

void LoadReport::Fail(std::string_view message, std::string_view caption) {
  if (Failed) return;
  Failed = true;
  Message = message;
  Caption = caption;
}

void LoadReport::FailReading(std::string_view message, std::string_view file_name) {
  std::string caption(file_name);
  caption += txt::kLoadErrorCaptionSuffix;
  Fail(message, caption);
}

bool ReadLines(std::string_view file_name, LineArray& lines, int& count, LoadReport& report) {
  count = 0;
  if (TextFile::ReadLines(file_name, lines, count) == txt::kSuccess) return true;
  report.FailReading(txt::kFileUnreadable, file_name);
  return false;
}

bool ReadLines(std::string_view file_name, std::size_t capacity, TextLines& text,
               LoadReport& report) {
  if (TextFile::ReadLineViews(file_name, capacity, text) == txt::kSuccess) return true;
  report.FailReading(txt::kFileUnreadable, file_name);
  return false;
}

bool IsSkippedLine(std::string_view line) {
  return line.empty() || line.front() == '#';
}

void RemoveSkippedLines(LineArray& lines, int& count) {
  const auto end = lines.begin() + count;
  const auto kept_end = std::remove_if(lines.begin(), end,
                                       [](const std::string& line) { return IsSkippedLine(line); });
  count = static_cast<int>(kept_end - lines.begin());
}

void RemoveSkippedLines(std::vector<std::string_view>& lines) {
  std::erase_if(lines, IsSkippedLine);
}

std::string WithNumber(std::string_view text, int number) {
  std::string result(text);
  result += std::to_string(number);
  return result;
}

}  // namespace wf
