#include "support/text_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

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

bool ReadWholeFile(std::FILE* file, std::string& content) {
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
  return std::ferror(file) == 0;
}

// One line from `at`: up to LF (exclusive), every CR dropped. Moves `at` past the line end.
void TakeLine(std::string_view content, std::size_t& at, std::string& line) {
  const std::size_t end = content.find('\n', at);
  const std::size_t stop = end == std::string_view::npos ? content.size() : end;
  line.clear();
  std::size_t piece = at;
  for (std::size_t cr; (cr = content.find('\r', piece)) != std::string_view::npos && cr < stop;
       piece = cr + 1) {
    line.append(content.substr(piece, cr - piece));
  }
  line.append(content.substr(piece, stop - piece));
  at = end == std::string_view::npos ? content.size() : end + 1;
}

}  // namespace

std::string TextFile::OutTextSet(std::string_view file_name, std::span<const std::string> lines,
                                 int count) {
  const std::string failure = WithName(txt::kOutTextSetFailed, file_name);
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

std::string TextFile::InTextSet(std::string_view file_name, std::span<std::string> lines,
                                int& count) {
  const std::string host_path = HostPath(file_name);
  struct stat info;
  if (::stat(host_path.c_str(), &info) != 0) return WithName(txt::kNoSuchFile, file_name);

  const std::string failure = WithName(txt::kInTextSetFailed, file_name);
  count = 0;
  FileHandle file(std::fopen(host_path.c_str(), "rb"));
  if (!file) return failure;
  std::string content;
  if (!ReadWholeFile(file.get(), content)) return failure;

  std::size_t at = 0;
  while (at < content.size() && content[at] != kCtrlZ) {
    if (static_cast<std::size_t>(count) == lines.size()) return failure;
    TakeLine(content, at, lines[static_cast<std::size_t>(count)]);
    ++count;
  }
  return std::string(txt::kSuccess);
}

}  // namespace wf
