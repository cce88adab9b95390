// The largest story file the reader takes: 9997 content lines of 46 bytes (a CR LF makes each
// one block), which with the check code fill 9999 data lines behind the header.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace wf::test {

inline constexpr int kLargestStoryContentLines = 9997;

// Code page 932 lines mixing ASCII and hiragana, the same for every call.
inline std::vector<std::string> LargestStoryLines() {
  std::mt19937 random(1234);
  std::vector<std::string> lines(kLargestStoryContentLines);
  for (std::string& line : lines) {
    while (line.size() < 46) {
      if (line.size() <= 44 && random() % 2 == 0) {
        line += '\x82';
        line += static_cast<char>(0x9F + random() % 83);  // a hiragana
      } else {
        line += static_cast<char>('a' + random() % 26);
      }
    }
  }
  return lines;
}

}  // namespace wf::test
