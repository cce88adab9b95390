#include "game/word_tables.h"

#include <algorithm>

#include "platform/common/cp932_decoder.h"
#include "platform/platform.h"
#include "shell/application.h"
#include "support/text_file.h"
#include "texts.h"

namespace wf {

std::array<Dictionary, kSourceStageCount> Dictionaries;
bool LoadAborted = false;

void ShowLoadError(std::string_view message, std::string_view file_name) {
  std::string caption(file_name);
  caption += txt::kLoadErrorCaptionSuffix;
  Host().ShowMessage(message, caption, MessageButtons::kOk);
  TerminateWithFailure();
  LoadAborted = true;
}

namespace {

// The box of a file that was not read: the reason, when there is one, above the usual text.
void ShowUnreadable(std::string_view file_name, const std::string& reason) {
  ShowLoadError(reason.empty() ? std::string(txt::kFileUnreadable)
                               : reason + "\r\n" + std::string(txt::kFileUnreadable),
                file_name);
}

}  // namespace

void ReadLinesOrAbort(std::string_view file_name, LineArray& lines, int& count) {
  count = 0;
  std::string reason;
  if (TextFile::InTextSet(file_name, lines, count, &reason) != txt::kSuccess) {
    ShowUnreadable(file_name, reason);
  }
}

void ReadLinesOrAbort(std::string_view file_name, std::size_t capacity, TextLines& text) {
  std::string reason;
  if (TextFile::InTextLines(file_name, capacity, text, &reason) != txt::kSuccess) {
    ShowUnreadable(file_name, reason);
  }
}

bool CheckWordFileLines(std::string_view file_name, const std::vector<std::string_view>& lines,
                        std::size_t max_line_bytes) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    if (lines[i].size() > max_line_bytes) {
      ShowLoadError(WithNumber(WithNumber(txt::kLineTooLong, number) +
                                   std::string(txt::kLineTooLongLimit),
                               static_cast<int>(max_line_bytes)),
                    file_name);
      return false;
    }
    if (!IsCp932Text(lines[i])) {
      ShowLoadError(WithNumber(txt::kLineNotCp932, number), file_name);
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
