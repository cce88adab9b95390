// Whole text files (code page 932, CR LF line ends) read into and written from a caller-owned
// line array of fixed capacity with a separate count of the lines in use.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

// A whole text file's bytes and its lines as views into them. The views point into bytes, so
// the object is filled in place and never copied or moved.
struct TextLines {
  TextLines() = default;
  TextLines(const TextLines&) = delete;
  TextLines& operator=(const TextLines&) = delete;

  std::string Bytes;
  std::vector<std::string_view> Lines;
};

class TextFile {
 public:
  TextFile() = delete;

  // Writes entries 0..count-1, each followed by CR LF, to the file (created or truncated).
  // A count beyond the array's capacity fails once the first missing entry is reached.
  static std::string WriteLines(std::string_view file_name, std::span<const std::string> lines,
                                int count);
  // The largest text file read: fifty times the largest word file the game ships.
  static constexpr std::size_t kMaxFileBytes = 8u << 20;

  // Reads the file into lines (capacity lines.size()); count receives the number of lines
  // read. A missing file leaves count and lines untouched.
  static std::string ReadLines(std::string_view file_name, std::span<std::string> lines, int& count,
                               std::string* reason = nullptr);
  // The same lines without a string per line: lines are cut at LF, every CR is dropped, and a
  // line that begins with Ctrl-Z ends the file. More than capacity lines fail with the first
  // capacity lines kept; a missing file fails and leaves text untouched. Only a regular file
  // of at most kMaxFileBytes is read (see platform/common/safe_file.h). On a failure with a
  // cause the player can act on (too many lines, too large, not a regular file, a link out of
  // the game's folders) reason, when given, receives it as a line for a message box.
  static std::string ReadLineViews(std::string_view file_name, std::size_t capacity,
                                   TextLines& text, std::string* reason = nullptr);
  // Cuts text.bytes into text.lines as ReadLineViews does; false when there are more than
  // capacity lines, with the first capacity lines kept.
  static bool CutLines(std::size_t capacity, TextLines& text);
};

}  // namespace wf
