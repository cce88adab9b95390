#include "support/text_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/common/safe_file.h"
#include "platform/platform.h"
#include "texts.h"

namespace wf {
namespace {

constexpr char kCtrlZ = 26;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::string WithName(std::string_view text, std::string_view file_name) {
  std::string result(text);
  result += file_name;
  return result;
}

std::string WithNumber(std::string_view text, std::size_t number) {
  std::string result(text);
  result += std::to_string(number);
  return result;
}

// Why a file was not read, for a message box; empty when there is nothing to add.
std::string ReadFailureText(FileReadStatus status) {
  switch (status) {
    case FileReadStatus::kNotRegular:
      return std::string(txt::kNotRegularFile);
    case FileReadStatus::kTooLarge:
      return WithNumber(txt::kFileTooLarge, TextFile::kMaxFileBytes);
    case FileReadStatus::kOutsideFolders:
      return std::string(txt::kLinkOutsideFolders);
    default:
      return {};
  }
}

// The line that starts at `at`, up to LF (exclusive) with every CR dropped; a CR anywhere but
// just before the LF is squeezed out in place. Moves `at` past the line end.
std::string_view TakeLine(std::string& content, std::size_t& at) {
  char* const begin = content.data() + at;
  const std::size_t left = content.size() - at;
  const char* const lf = static_cast<const char*>(std::memchr(begin, '\n', left));
  const std::size_t length = lf == nullptr ? left : static_cast<std::size_t>(lf - begin);
  at += lf == nullptr ? length : length + 1;
  char* cr = static_cast<char*>(std::memchr(begin, '\r', length));
  if (cr == nullptr) return {begin, length};
  char* kept_end = cr;
  for (const char* from = cr; from != begin + length; ++from) {
    if (*from != '\r') *kept_end++ = *from;
  }
  return {begin, static_cast<std::size_t>(kept_end - begin)};
}

}  // namespace

std::string TextFile::WriteLines(std::string_view file_name, std::span<const std::string> lines,
                                 int count) {
  const std::string failure = WithName(txt::kWriteLinesFailed, file_name);
  FileHandle file(std::fopen(HostWritePath(file_name).c_str(), "wb"));
  if (!file) return failure;
  std::string buffer;
  for (int i = 0; i < count; ++i) {
    if (static_cast<std::size_t>(i) >= lines.size()) {
      std::fwrite(buffer.data(), 1, buffer.size(), file.get());
      return failure;
    }
    buffer += lines[static_cast<std::size_t>(i)];
    buffer += "\r\n";
  }
  if (std::fwrite(buffer.data(), 1, buffer.size(), file.get()) != buffer.size()) return failure;
  if (std::fclose(file.release()) != 0) return failure;
  return std::string(txt::kSuccess);
}

std::string TextFile::ReadLines(std::string_view file_name, std::span<std::string> lines,
                                int& count, std::string* reason) {
  TextLines text;
  const std::string result = ReadLineViews(file_name, lines.size(), text, reason);
  if (result == WithName(txt::kNoSuchFile, file_name)) return result;
  count = static_cast<int>(text.Lines.size());
  std::copy(text.Lines.begin(), text.Lines.end(), lines.begin());
  return result;
}

std::string TextFile::ReadLineViews(std::string_view file_name, std::size_t capacity,
                                    TextLines& text, std::string* reason) {
  const std::string failure = WithName(txt::kReadLinesFailed, file_name);
  std::string bytes;
  const FileReadStatus status = ReadGameFile(HostPath(file_name), kMaxFileBytes, bytes);
  if (status == FileReadStatus::kMissing) return WithName(txt::kNoSuchFile, file_name);
  text.Lines.clear();
  if (status != FileReadStatus::kRead) {
    if (reason != nullptr) *reason = ReadFailureText(status);
    return failure;
  }
  text.Bytes = std::move(bytes);
  if (CutLines(capacity, text)) return std::string(txt::kSuccess);
  if (reason != nullptr) *reason = WithNumber(txt::kTooManyLines, capacity);
  return failure;
}

bool TextFile::CutLines(std::size_t capacity, TextLines& text) {
  text.Lines.clear();
  std::size_t at = 0;
  while (at < text.Bytes.size() && text.Bytes[at] != kCtrlZ) {
    if (text.Lines.size() == capacity) return false;
    text.Lines.push_back(TakeLine(text.Bytes, at));
  }
  return true;
}

}  // namespace wf
