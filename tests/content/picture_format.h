// Which encodings the shipped pictures use: 24-bit uncompressed BMP and baseline RGB JPEG.
#pragma once

#include <string>
#include <string_view>

namespace wf::test {

// Empty when the file's bytes are a 24-bit uncompressed BMP (jpeg false) or a baseline JPEG
// with three colour components (jpeg true); otherwise what is wrong.
std::string PictureFormatProblem(std::string_view bytes, bool jpeg);

}  // namespace wf::test
