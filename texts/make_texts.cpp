// Build step: turns the UTF-8 text tables (*.tsv: Name TAB text) into a header of code page 932
// string constants, so that the game's own strings are CP932 bytes in the binary whatever
// compiler builds it. In a text, the token {CRLF} stands for a carriage return and line feed;
// everything else, backslashes included, is taken as written.
#include <iconv.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool ConvertToCp932(const std::string& utf8, std::string& out) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string buffer(utf8.size() * 2 + 8, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char* dst = buffer.data();
  size_t out_left = buffer.size();
  const bool ok = iconv(cd, &in, &in_left, &dst, &out_left) != static_cast<size_t>(-1);
  iconv_close(cd);
  if (!ok) return false;
  out.assign(buffer.data(), buffer.size() - out_left);
  return true;
}

std::string Escape(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_texts OUTPUT.h TABLE.tsv...\n";
    return 2;
  }
  std::ostringstream header;
  header << "// Generated from texts/*.tsv by make_texts. Do not edit.\n#pragma once\n\n"
         << "#include <string_view>\n\nnamespace wf::txt {\n\n";
  std::set<std::string> names;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i]);
    if (!in) {
      std::cerr << argv[i] << ": cannot read\n";
      return 1;
    }
    std::string line;
    int line_number = 0;
    while (std::getline(in, line)) {
      ++line_number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      const auto tab = line.find('\t');
      if (tab == std::string::npos) {
        std::cerr << argv[i] << ":" << line_number << ": expected Name TAB text\n";
        return 1;
      }
      const std::string name = line.substr(0, tab);
      std::string text = line.substr(tab + 1);
      for (std::string::size_type at; (at = text.find("{CRLF}")) != std::string::npos;) {
        text.replace(at, 6, "\r\n");
      }
      if (!names.insert(name).second) {
        std::cerr << argv[i] << ":" << line_number << ": " << name << " defined twice\n";
        return 1;
      }
      std::string cp932;
      if (!ConvertToCp932(text, cp932)) {
        std::cerr << argv[i] << ":" << line_number << ": not encodable in CP932\n";
        return 1;
      }
      header << "inline constexpr std::string_view " << name << "{\"" << Escape(cp932) << "\", "
             << cp932.size() << "};\n";
    }
  }
  header << "\n}  // namespace wf::txt\n";
  // Rewrite only when the content changes, so that a rebuild does not recompile everything.
  std::ifstream old(argv[1], std::ios::binary);
  std::ostringstream old_content;
  old_content << old.rdbuf();
  if (old && old_content.str() == header.str()) return 0;
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << header.str();
  return out ? 0 : 1;
}
