// story encrypt, story check, story decrypt.
#include <cctype>
#include <fstream>
#include <iostream>
#include <optional>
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

// Decrypts the story file with the key into lines; false after printing why the file name has
// no code page 932 form. result receives the reader's result text.
bool ReadStoryFile(const std::filesystem::path& file, std::string_view key,
                   std::vector<std::string>& lines, int& count, std::string& result) {
  std::string name;
  if (!ToCp932(file.filename().string(), name)) {
    std::cout << "no code page 932 form for the file name " << file.filename().string() << '\n';
    return false;
  }
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  lines.assign(EncryptedText::kFileLineCapacity, std::string());
  InDirectory(dir, [&] {
    result = EncryptedText::ReadLines(name, key, lines, count);
    return 0;
  });
  // The reader names the file as it was opened, inside its folder: name it as given.
  const std::size_t named_at = result.find(name);
  if (named_at != std::string::npos && result != txt::kSuccess) {
    std::string given;
    if (ToCp932(file.string(), given)) result.replace(named_at, name.size(), given);
  }
  return true;
}

// Pairs of hexadecimal digits as bytes; false for anything else.
bool HexBytes(std::string_view hex, std::string& bytes) {
  if (hex.size() % 2 != 0) return false;
  for (std::size_t at = 0; at < hex.size(); at += 2) {
    const auto digit = [](char c) {
      if (c >= '0' && c <= '9') return c - '0';
      const int lower = std::tolower(static_cast<unsigned char>(c));
      return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
    };
    const int high = digit(hex[at]);
    const int low = digit(hex[at + 1]);
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>(high * 16 + low);
  }
  return true;
}

int BadDecryptArguments(std::string_view why) {
  std::cerr << why << "\nusage: wordfell-kit story decrypt FILE [--key TEXT | --key-hex HEX]\n";
  return 2;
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
  std::vector<std::string> lines;
  int count = 0;
  std::string result;
  if (!ReadStoryFile(file, kStoryKey, lines, count, result)) return 1;
  std::cout << ToUtf8(result) << '\n';
  if (result != txt::kSuccess) return 1;
  std::cout << count << " lines\n";
  return 0;
}

int DecryptStory(const std::vector<std::string_view>& arguments) {
  std::string key(kStoryKey);
  bool key_given = false;
  std::optional<std::string_view> file_name;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string_view argument = arguments[at];
    if (argument != "--key" && argument != "--key-hex") {
      if (argument.size() > 1 && argument[0] == '-') {
        return BadDecryptArguments("unknown option " + std::string(argument));
      }
      if (file_name) return BadDecryptArguments("more than one story file named");
      file_name = argument;
      continue;
    }
    if (key_given) return BadDecryptArguments("more than one key given");
    if (at + 1 == arguments.size())
      return BadDecryptArguments(std::string(argument) + " needs a value");
    const std::string_view value = arguments[++at];
    key_given = true;
    key.clear();
    if (argument == "--key" && !ToCp932(value, key)) {
      return BadDecryptArguments("no code page 932 form for the key " + std::string(value));
    }
    if (argument == "--key-hex" && !HexBytes(value, key)) {
      return BadDecryptArguments("not pairs of hexadecimal digits: " + std::string(value));
    }
  }
  if (!file_name) return BadDecryptArguments("no story file named");

  const std::filesystem::path file(*file_name);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    std::cerr << "no such file: " << file.string() << '\n';
    return 1;
  }
  std::vector<std::string> lines;
  int count = 0;
  std::string result;
  if (!ReadStoryFile(file, key, lines, count, result)) return 1;
  if (result != txt::kSuccess) {
    std::cerr << ToUtf8(result) << '\n';
    return 1;
  }
  for (int i = 0; i < count; ++i) std::cout << ToUtf8(lines[static_cast<std::size_t>(i)]) << '\n';
  return 0;
}

}  // namespace wf::kit
