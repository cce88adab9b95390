// Checks the plain story source against the rules the story screen relies on: the 26 chapter
// labels, the end of each chapter, page sizes, the story commands and the files they name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wf::test {

inline constexpr int kStoryMaxLines = 6;

// Code page 932 bytes that fit on one line of a page of the given line count: the text runs
// from x = 20 to the right edge (580 pixels) in a font of height (130 div lines) - 4, and one
// byte is half as wide as the font is high; 68 bytes at 6 lines, 40 at 4.
constexpr int StoryMaxLineBytes(int lines_per_page) {
  return 2 * 580 / (130 / lines_per_page - 4);
}
inline constexpr int kStoryPictureWidth = 600;
inline constexpr int kStoryPictureHeight = 300;

// One message per problem ("line N: ..."); empty when the source is sound. Files named by
// "#Image" and "#Wave" are looked up in dat_dir and decoded (pictures through Host()).
std::vector<std::string> CheckStorySource(std::string_view utf8_source,
                                          const std::filesystem::path& dat_dir);

}  // namespace wf::test
