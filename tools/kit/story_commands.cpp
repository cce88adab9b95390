// story encrypt, story check.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "script/story.h"
#include "support/encrypted_text.h"
#include "support/encrypted_text_writer.h"
#include "texts.h"
#include "tools/kit/kit_commands.h"

namespace wf::kit {
namespace {

// The first character of a UTF-8 line that has no code page 932 form, as written.
std::string FirstUnencodable(const std::string& utf8) {
  std::string ignored;
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    const std::string character = utf8.substr(at, length);
    if (!ToCp932(character, ignored)) return character;
    at += length;
  }
  return utf8;
}

// The UTF-8 source as code page 932 lines; false after reporting the first line that cannot be
// converted.
bool ReadSource(const std::filesystem::path& source, std::vector<std::string>& lines) {
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::cout << "cannot read " << source.string() << '\n';
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  std::istringstream text(content.str());
  std::string line;
  int number = 0;
  while (std::getline(text, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string cp932;
    if (!ToCp932(line, cp932)) {
      std::cout << source.string() << ": line " << number << ": no code page 932 form for \""
                << FirstUnencodable(line) << "\"\n";
      return false;
    }
    lines.push_back(std::move(cp932));
  }
  return true;
}

}  // namespace

int EncryptStory(const std::filesystem::path& source, const std::filesystem::path& out) {
  std::vector<std::string> lines;
  if (!ReadSource(source, lines)) return 1;
  if (lines.size() >= static_cast<std::size_t>(ScriptEngine::kLineCapacity)) {
    std::cout << source.string() << ": more than " << ScriptEngine::kLineCapacity - 1 << " lines\n";
    return 1;
  }
  std::string bytes;
  for (const std::string& line : EncryptedTextWriter::EncryptLines(kStoryKey, lines)) {
    bytes += line;
    bytes += "\r\n";
  }
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) {
    std::cout << "cannot write " << out.string() << '\n';
    return 1;
  }
  std::cout << out.string() << ": " << lines.size() << " lines encrypted\n";
  return 0;
}

int CheckStory(const std::filesystem::path& file) {
  std::string name;
  if (!ToCp932(file.filename().string(), name)) {
    std::cout << "no code page 932 form for the file name " << file.filename().string() << '\n';
    return 1;
  }
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  return InDirectory(dir, [&] {
    std::vector<std::string> lines(EncryptedText::kFileLineCapacity);
    int count = 0;
    const std::string result = EncryptedText::InCryptTextSet(name, kStoryKey, lines, count);
    std::cout << ToUtf8(result) << '\n';
    if (result != txt::kSuccess) return 1;
    std::cout << count << " lines\n";
    return 0;
  });
}

}  // namespace wf::kit
