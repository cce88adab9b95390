#include "support/string_helpers.h"

#include <cstring>

namespace wf {

std::string StringHelpers::Left(std::string_view text, int count) {
  if (count <= 0) return {};
  return std::string(text.substr(0, static_cast<std::size_t>(count)));
}

std::string StringHelpers::Right(std::string_view text, int count) {
  if (count <= 0) return {};
  const auto n = static_cast<std::size_t>(count);
  if (n >= text.size()) return std::string(text);
  return std::string(text.substr(text.size() - n));
}

void StringHelpers::SplitViews(std::string_view text, std::string_view delimiter,
                               std::vector<std::string_view>& parts) {
  if (delimiter.empty()) return;
  parts.clear();
  std::size_t part_start = 0;
  if (delimiter.size() == 1 && !IsCp932LeadByte(static_cast<unsigned char>(delimiter[0]))) {
    // The same character walk without visiting every byte. The byte after any byte that is no
    // lead byte begins a character, so a delimiter byte found by memchr begins one exactly
    // when an even number of lead bytes run before it back to such a byte (or to a position
    // already known to begin a character).
    std::size_t boundary = 0;
    while (const void* hit =
               std::memchr(text.data() + boundary, delimiter[0], text.size() - boundary)) {
      const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
      std::size_t run_start = at;
      while (run_start > boundary &&
             IsCp932LeadByte(static_cast<unsigned char>(text[run_start - 1]))) {
        --run_start;
      }
      if ((at - run_start) % 2 == 0) {
        parts.push_back(text.substr(part_start, at - part_start));
        part_start = at + 1;
      }
      boundary = at + 1;
    }
    parts.push_back(text.substr(part_start));
    return;
  }
  std::size_t at = 0;
  while (at < text.size()) {
    if (text.compare(at, delimiter.size(), delimiter) == 0) {
      parts.push_back(text.substr(part_start, at - part_start));
      at += delimiter.size();
      part_start = at;
    } else {
      at += IsCp932LeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
    }
  }
  parts.push_back(text.substr(part_start < text.size() ? part_start : text.size()));
}

void StringHelpers::Split(std::string_view text, std::string_view delimiter,
                          std::vector<std::string>& parts) {
  if (delimiter.empty()) return;
  std::vector<std::string_view> views;
  SplitViews(text, delimiter, views);
  parts.assign(views.begin(), views.end());
}

}  // namespace wf
