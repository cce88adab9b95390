#include "game/word_tables.h"

#include <algorithm>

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

void ReadLinesOrAbort(std::string_view file_name, LineArray& lines, int& count) {
  count = 0;
  if (TextFile::InTextSet(file_name, lines, count) != txt::kSuccess) {
    ShowLoadError(txt::kFileUnreadable, file_name);
  }
}

void ReadLinesOrAbort(std::string_view file_name, std::size_t capacity, TextLines& text) {
  if (TextFile::InTextLines(file_name, capacity, text) != txt::kSuccess) {
    ShowLoadError(txt::kFileUnreadable, file_name);
  }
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
