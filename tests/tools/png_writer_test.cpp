// The icons' PNG files, read back chunk by chunk with zlib: what a browser or a desktop reads.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/icon/png_writer.h"

namespace wf::icon {
namespace {

// Reads four bytes at `at`, most significant first, as PNG stores chunk lengths, image sizes and
// CRCs. For example, the bytes 0, 0, 0, 70 give 70. `bytes.at` throws std::out_of_range when fewer
// than four bytes remain, so a truncated file fails the test instead of reading past the end.
std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::uint32_t{bytes.at(at)} << 24 | std::uint32_t{bytes.at(at + 1)} << 16 |
         std::uint32_t{bytes.at(at + 2)} << 8 | bytes.at(at + 3);
}

// One chunk's four-letter type and its data, without the length and CRC that frame it in the file.
struct Chunk {
  std::string Type;
  std::vector<std::uint8_t> Body;
};

// The file's chunks after its signature, each one's CRC checked.
std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& png) {
  // The fixed eight-byte PNG signature, which every PNG file must start with.
  const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
  std::vector<Chunk> chunks;
  // Each chunk is a 4-byte length, a 4-byte type, `length` data bytes and a 4-byte CRC. So the
  // next chunk starts 12 + length bytes on, and the walk stops when `at` reaches the end of the
  // file.
  for (std::size_t at = signature.size(); at < png.size();) {
    const std::size_t length = BigEndian(png, at);
    const auto type = png.begin() + static_cast<std::ptrdiff_t>(at + 4);
    const auto body = type + 4;
    // The CRC covers the type and the data but not the length. So crc32 runs over 4 + length bytes
    // from `type`, and the stored value sits at at + 8 + length.
    EXPECT_EQ(BigEndian(png, at + 8 + length), crc32(0, &*type, static_cast<uInt>(4 + length)))
        << "the CRC of the chunk at " << at;
    chunks.push_back({std::string(type, body), {body, body + static_cast<std::ptrdiff_t>(length)}});
    at += 12 + length;
  }
  return chunks;
}

TEST(PngWriter, RowsReadBackExactlyFromAValidFile) {
  const int width = 3;
  // y / 10 makes each run of ten rows identical, giving deflate something to compress; the size
  // check at the end depends on it.
  const int height = 70;  // rows that repeat, as a scaled icon's do
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Red steps every ten rows, green is x, and blue falls 50 per column: at x = 2, y = 45 the
      // pixel is 120, 2, 155.
      rgb.insert(rgb.end(), {static_cast<std::uint8_t>(y / 10 * 30), static_cast<std::uint8_t>(x),
                             static_cast<std::uint8_t>(255 - x * 50)});
    }
  }
  const std::vector<std::uint8_t> png = EncodePng(width, height, rgb);
  const std::vector<Chunk> chunks = Chunks(png);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].Type, "IHDR");
  EXPECT_EQ(chunks[1].Type, "IDAT");
  EXPECT_EQ(chunks[2].Type, "IEND");
  // The IHDR data is width and height big-endian, then bit depth 8, colour type 2 (truecolour
  // RGB), and compression, filter and interlace all 0.
  EXPECT_EQ(BigEndian(chunks[0].Body, 0), 3u);
  EXPECT_EQ(BigEndian(chunks[0].Body, 4), 70u);
  EXPECT_EQ(std::vector<std::uint8_t>(chunks[0].Body.begin() + 8, chunks[0].Body.end()),
            (std::vector<std::uint8_t>{8, 2, 0, 0, 0}));

  // Each scanline is one filter byte plus 3 bytes per pixel: 1 + 9 = 10 bytes, or 700 for the 70
  // rows.
  const std::size_t row_bytes = 1 + 3 * width;
  // The spare byte lets a stream one byte too long still inflate, so it fails on the size check
  // below.
  std::vector<std::uint8_t> raw(row_bytes * height + 1);
  uLongf raw_size = static_cast<uLongf>(raw.size());
  ASSERT_EQ(uncompress(raw.data(), &raw_size, chunks[1].Body.data(),
                       static_cast<uLong>(chunks[1].Body.size())),
            Z_OK);
  ASSERT_EQ(raw_size, row_bytes * height);
  for (int y = 0; y < height; ++y) {
    const auto row = raw.begin() + static_cast<std::ptrdiff_t>(row_bytes * y);
    // Filter type 0 (None) means the bytes after it are the pixels unchanged, so they can be
    // compared with the input directly.
    EXPECT_EQ(row[0], 0) << "filter of row " << y;
    EXPECT_TRUE(std::equal(row + 1, row + static_cast<std::ptrdiff_t>(row_bytes),
                           rgb.begin() + static_cast<std::ptrdiff_t>(3 * width * y)))
        << "row " << y;
  }
  // Less than half of the 700 raw bytes, which the repeated rows make possible.
  EXPECT_LT(chunks[1].Body.size(), raw_size / 2) << "compressed";
}

}  // namespace
}  // namespace wf::icon
