// BMP files built from their parts, for tests of the decoder: any header size, pixel format and
// compression, a palette of any length, bit field masks, and pixel bytes given as stored.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace wf::test {

struct BmpParts {
  std::uint32_t InfoSize = 40;  // 12 (OS/2 core), 40, 52, 56, 64 (OS/2 2), 108 (V4), 124 (V5)
  std::int64_t Width = 1;       // written as 2 bytes in a core header, 4 in any other
  std::int64_t Height = 1;      // negative: rows stored top-down
  int Bits = 24;
  std::uint32_t Compression = 0;  // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
  std::uint32_t ColoursUsed = 0;
  std::vector<std::uint32_t> Palette{};  // 0xRRGGBB, 3 bytes each in a core header, else 4
  // Red, green and blue: inside a header of 52 bytes or more, or after a 40-byte header when
  // the compression is bit fields.
  std::array<std::uint32_t, 3> Masks{};
  std::optional<std::uint32_t> PixelOffset{};  // by default just past the palette
  std::string Pixels{};                        // stored as is after the palette
};

std::string BmpFile(const BmpParts& parts);

// The rows one after another, each padded with zeros to a multiple of 4 bytes.
std::string PaddedRows(std::initializer_list<std::string> rows);

}  // namespace wf::test
