// A minimal PNG writer: 8-bit RGB, no filtering, compressed with zlib.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wf::icon {

// rgb holds height rows of 3 × width bytes (Red, Green, Blue). The PNG file's bytes.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace wf::icon
