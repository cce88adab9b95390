// Checks the plain story source against the rules the story screen relies on: the 26 chapter
// labels, the end of each chapter, page sizes, the story commands and the files they name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wf::test {

inline constexpr int kStoryMaxLines = 6;
inline constexpr int kStoryMaxLineBytes = 68;  // code page 932 bytes of one text line
inline constexpr int kStoryPictureWidth = 600;
inline constexpr int kStoryPictureHeight = 300;

// One message per problem ("line N: ..."); empty when the source is sound. Files named by
// "#Image" and "#Wave" are looked up in dat_dir and decoded (pictures through Host()).
std::vector<std::string> CheckStorySource(std::string_view utf8_source,
                                          const std::filesystem::path& dat_dir);

}  // namespace wf::test
