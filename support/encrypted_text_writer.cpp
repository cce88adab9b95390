/*
 * Builds the file lines that EncryptedText::ReadLines accepts and writes them through TextFile.
 * EncryptLines joins the content into one stream, appends the check code without a trailing CR LF,
 * and mixes each 48-byte slice with the key followed by the previous file line, so the chain
 * starts at the header.
 */
#include "support/encrypted_text_writer.h"

#include <algorithm>

#include "support/encrypted_text.h"
#include "support/text_file.h"

namespace wf {

std::vector<std::string> EncryptedTextWriter::EncryptLines(std::string_view key,
                                                           std::span<const std::string> lines) {
  std::string stream;
  for (const std::string& line : lines) {
    stream += line;
    stream += "\r\n";
  }
  stream += EncryptedText::MakeCheckCode(lines);

  std::vector<std::string> file{std::string(EncryptedText::kHeader)};
  std::string key_material;
  for (std::size_t at = 0; at < stream.size(); at += EncryptedText::kBlockBytes) {
    const std::size_t counted =
        std::min<std::size_t>(EncryptedText::kBlockBytes, stream.size() - at);
    // The block is value-initialised, so a short last slice is padded with zero bytes, which the
    // reader drops through the count.
    EncryptedText::Block x{};
    std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(at), counted, x.begin());
    // file.back() is the line pushed just before, the same raw line the reader pairs with this
    // block.
    key_material.assign(key);
    key_material += file.back();
    EncryptedText::MixSteps(x, key_material);
    std::string line = EncryptedText::EncodeBlock(x);
    // For counted = 10 this appends kAlphabet[9], '9', which the reader turns back into 10. A full
    // block gets no 65th character.
    if (counted < EncryptedText::kBlockBytes) line += EncryptedText::kAlphabet[counted - 1];
    file.push_back(std::move(line));
  }
  return file;
}

std::string EncryptedTextWriter::WriteLines(std::string_view file_name, std::string_view key,
                                                 std::span<const std::string> lines) {
  const std::vector<std::string> file = EncryptLines(key, lines);
  return TextFile::WriteLines(file_name, file, static_cast<int>(file.size()));
}

}  // namespace wf
