// Writes the encrypted text format that EncryptedText reads: the content lines joined with CR LF,
// then the check-code line, cut into 48-byte blocks; a short last block is padded with zero
// bytes and carries its byte count as a 65th character.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

class EncryptedTextWriter {
 public:
  EncryptedTextWriter() = delete;

  // The file's lines, header first. No content line may contain CR LF.
  static std::vector<std::string> EncryptLines(std::string_view key,
                                               std::span<const std::string> lines);
  // EncryptLines written as a text file; the result is that of WriteLines.
  static std::string WriteLines(std::string_view file_name, std::string_view key,
                                     std::span<const std::string> lines);
};

}  // namespace wf
