// A fuzz input read as the plain lines of a story script.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script/script_engine.h"

namespace wf::fuzz {

// The text as lines at LF (a CR before the LF dropped, so no line holds CR LF), leaving room for
// the "#stop" the script engine adds.
inline std::vector<std::string> PlainLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size() && lines.size() + 1 < ScriptEngine::kLineCapacity) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(at, end - at));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    at = end + 1;
  }
  return lines;
}

}  // namespace wf::fuzz
