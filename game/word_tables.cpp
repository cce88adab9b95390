#include "game/word_tables.h"

#include <algorithm>

#include "platform/common/cp932_decoder.h"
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

namespace {

// A file that was not read: the reason, when there is one, above the usual text.
void FailUnreadable(std::string_view file_name, const std::string& reason, LoadReport& report) {
  report.FailReading(reason.empty() ? std::string(txt::kFileUnreadable)
                                    : reason + "\r\n" + std::string(txt::kFileUnreadable),
                     file_name);
}

}  // namespace

bool ReadLines(std::string_view file_name, LineArray& lines, int& count, LoadReport& report) {
  count = 0;
  std::string reason;
  if (TextFile::ReadLines(file_name, lines, count, &reason) == txt::kSuccess) return true;
  FailUnreadable(file_name, reason, report);
  return false;
}

bool ReadLines(std::string_view file_name, std::size_t capacity, TextLines& text,
               LoadReport& report) {
  std::string reason;
  if (TextFile::ReadLineViews(file_name, capacity, text, &reason) == txt::kSuccess) return true;
  FailUnreadable(file_name, reason, report);
  return false;
}

bool CheckWordFileLines(std::string_view file_name, const std::vector<std::string_view>& lines,
                        LoadReport& report, std::size_t max_line_bytes) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    if (lines[i].size() > max_line_bytes) {
      report.FailReading(WithNumber(WithNumber(txt::kLineTooLong, number) +
                                        std::string(txt::kLineTooLongLimit),
                                    static_cast<int>(max_line_bytes)),
                         file_name);
      return false;
    }
    if (!IsCp932Text(lines[i])) {
      report.FailReading(WithNumber(txt::kLineNotCp932, number), file_name);
      return false;
    }
  }
  return true;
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
