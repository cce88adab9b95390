#include "support/kiln_crypt_writer.h"

#include <algorithm>

#include "support/kiln_crypt.h"
#include "support/kiln_file_access.h"

namespace wf {

std::vector<std::string> TKilnCryptWriter::EncryptLines(std::string_view key,
                                                        std::span<const std::string> lines) {
  std::string stream;
  for (const std::string& line : lines) {
    stream += line;
    stream += "\r\n";
  }
  stream += TKilnCrypt::MakeCheckCode(lines);

  std::vector<std::string> file{std::string(TKilnCrypt::kHeader)};
  std::string key_material;
  for (std::size_t at = 0; at < stream.size(); at += TKilnCrypt::kBlockBytes) {
    const std::size_t counted = std::min<std::size_t>(TKilnCrypt::kBlockBytes, stream.size() - at);
    TKilnCrypt::Block x{};
    std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(at), counted, x.begin());
    key_material.assign(key);
    key_material += file.back();
    for (const char c : key_material) TKilnCrypt::MixStep(x, static_cast<std::uint8_t>(c));
    std::string line = TKilnCrypt::EncodeBlock(x);
    if (counted < TKilnCrypt::kBlockBytes) line += TKilnCrypt::kAlphabet[counted - 1];
    file.push_back(std::move(line));
  }
  return file;
}

std::string TKilnCryptWriter::OutCryptTextSet(std::string_view file_name, std::string_view key,
                                              std::span<const std::string> lines) {
  const std::vector<std::string> file = EncryptLines(key, lines);
  return TKilnFileAccess::OutTextSet(file_name, file, static_cast<int>(file.size()));
}

}  // namespace wf
