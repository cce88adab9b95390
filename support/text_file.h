// Whole text files (code page 932, CR LF line ends) read into and written from a caller-owned
// line array of fixed capacity with a separate count of the lines in use.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace wf {

class TextFile {
 public:
  TextFile() = delete;

  // Writes entries 0..count-1, each followed by CR LF, to the file (created or truncated).
  // A count beyond the array's capacity fails once the first missing entry is reached.
  static std::string OutTextSet(std::string_view file_name, std::span<const std::string> lines,
                                int count);
  // Reads the file into lines (capacity lines.size()); count receives the number of lines
  // read. A missing file leaves count and lines untouched.
  static std::string InTextSet(std::string_view file_name, std::span<std::string> lines,
                               int& count);
};

}  // namespace wf
