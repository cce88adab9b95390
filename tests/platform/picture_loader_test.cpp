// Picture decoding: BMP and JPEG into 24-bit pixels, and a clear error for anything else.
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/common/test_support.h"

namespace wf::test {
namespace {

class PictureLoading : public HeadlessTest {};

// A tiny baseline greyscale JPEG, 16 × 8, kept inline.
const unsigned char kJpeg[] = {
    0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00,
    0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xDB, 0x00, 0x43, 0x00, 0x08, 0x06, 0x06, 0x07, 0x06,
    0x05, 0x08, 0x07, 0x07, 0x07, 0x09, 0x09, 0x08, 0x0A, 0x0C, 0x14, 0x0D, 0x0C, 0x0B, 0x0B,
    0x0C, 0x19, 0x12, 0x13, 0x0F, 0x14, 0x1D, 0x1A, 0x1F, 0x1E, 0x1D, 0x1A, 0x1C, 0x1C, 0x20,
    0x24, 0x2E, 0x27, 0x20, 0x22, 0x2C, 0x23, 0x1C, 0x1C, 0x28, 0x37, 0x29, 0x2C, 0x30, 0x31,
    0x34, 0x34, 0x34, 0x1F, 0x27, 0x39, 0x3D, 0x38, 0x32, 0x3C, 0x2E, 0x33, 0x34, 0x32, 0xFF,
    0xC0, 0x00, 0x0B, 0x08, 0x00, 0x08, 0x00, 0x10, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xC4, 0x00,
    0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x09, 0xFF, 0xC4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xDA,
    0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x2A, 0x9F, 0xFF, 0xD9};

// The tiny JPEG with its frame header's size (and, for 0xC2, its process) changed: the decoder
// would allocate for the claimed size.
std::string JpegClaiming(int width, int height, unsigned char frame_marker) {
  std::string bytes(reinterpret_cast<const char*>(kJpeg), sizeof kJpeg);
  const std::size_t frame = bytes.find("\xFF\xC0");
  bytes[frame + 1] = static_cast<char>(frame_marker);
  bytes[frame + 5] = static_cast<char>(height >> 8);
  bytes[frame + 6] = static_cast<char>(height & 0xFF);
  bytes[frame + 7] = static_cast<char>(width >> 8);
  bytes[frame + 8] = static_cast<char>(width & 0xFF);
  return bytes;
}

TEST_F(PictureLoading, BmpKeepsSizeAndPixels) {
  const std::vector<std::uint8_t> bgr = {1,  2,  3,  4,  5,  6,  7,  8,  9,
                                         10, 11, 12, 13, 14, 15, 16, 17, 18};
  WriteBmp("p.bmp", 3, 2, bgr);
  const Picture picture = platform_.LoadBmp("p.bmp");
  EXPECT_EQ(picture.width, 3);
  EXPECT_EQ(picture.height, 2);
  EXPECT_EQ(picture.bgr, bgr);
}

TEST_F(PictureLoading, JpegDecodesToTheFileSize) {
  WriteFile("p.jpg", std::string(reinterpret_cast<const char*>(kJpeg), sizeof kJpeg));
  const Picture picture = platform_.LoadJpeg("p.jpg");
  EXPECT_EQ(picture.width, 16);
  EXPECT_EQ(picture.height, 8);
  EXPECT_EQ(picture.bgr.size(), 16u * 8 * 3);
}

// A BMP file header and an info header of info_size bytes claiming the given size; no pixels.
std::string BmpHeader(std::uint32_t info_size, std::int64_t width, std::int64_t height, int bits,
                      int compression) {
  std::string bytes = "BM";
  auto put = [&bytes](std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  put(14 + info_size, 4);  // file size
  put(0, 4);
  put(14 + info_size, 4);  // pixel offset
  put(info_size, 4);
  if (info_size == 12) {
    put(static_cast<std::uint64_t>(width), 2);
    put(static_cast<std::uint64_t>(height), 2);
    put(1, 2);
    put(static_cast<std::uint64_t>(bits), 2);
    return bytes;
  }
  put(static_cast<std::uint64_t>(width), 4);
  put(static_cast<std::uint64_t>(height), 4);
  put(1, 2);
  put(static_cast<std::uint64_t>(bits), 2);
  put(static_cast<std::uint64_t>(compression), 4);
  bytes += std::string(info_size - 20, '\0');
  return bytes;
}

TEST_F(PictureLoading, AnOversizedPictureIsRefusedFromItsHeaderWithItsSize) {
  struct Case {
    const char* path;
    std::string bytes;
    const char* size;
  };
  const Case cases[] = {
      {"huge.bmp", BmpHeader(40, 16000, 16000, 24, 0), "16000 x 16000"},
      {"wide.bmp", BmpHeader(40, 60000, 60000, 24, 0), "60000 x 60000"},
      {"topdown.bmp", BmpHeader(40, 20000, -20000, 24, 0), "20000 x 20000"},
      {"rle8.bmp", BmpHeader(40, 20000, 20000, 8, 1) + std::string(1024, '\0'), "20000 x 20000"},
      {"rle4.bmp", BmpHeader(40, 16384, 16384, 4, 2) + std::string(64, '\0'), "16384 x 16384"},
      {"v5.bmp", BmpHeader(124, 30000, 9000, 32, 3), "30000 x 9000"},
      {"core.bmp", BmpHeader(12, 65535, 65535, 24, 0), "65535 x 65535"},
      {"zero.bmp", BmpHeader(40, 0, 10, 24, 0), "0 x 10"},
      {"huge.jpg", JpegClaiming(60000, 60000, 0xC0), "60000 x 60000"},
      {"progressive.jpg", JpegClaiming(60000, 60000, 0xC2), "60000 x 60000"},
      {"tall.jpg", JpegClaiming(100, 65000, 0xC0), "100 x 65000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    WriteFile(c.path, c.bytes);
    const std::string path = c.path;
    try {
      if (path.ends_with(".jpg")) {
        platform_.LoadJpeg(c.path);
      } else {
        platform_.LoadBmp(c.path);
      }
      ADD_FAILURE() << "loaded";
    } catch (const PictureError& error) {
      EXPECT_EQ(std::string(error.what()), path + ": picture size " + c.size + " is not supported");
    }
  }
}

TEST_F(PictureLoading, BadFilesRaiseAnErrorNamingTheFile) {
  WriteFile("broken.jpg", "\xFF\xD8\xFF\xE0 not really a JPEG");
  WriteFile("broken.bmp", "BM not really a bitmap");
  WriteFile("empty.jpg", "");
  struct Case {
    const char* path;
    bool jpeg;
  };
  const Case cases[] = {{"missing.bmp", false},
                        {"missing.jpg", true},
                        {"broken.jpg", true},
                        {"broken.bmp", false},
                        {"empty.jpg", true}};
  for (const Case& c : cases) {
    try {
      if (c.jpeg) {
        platform_.LoadJpeg(c.path);
      } else {
        platform_.LoadBmp(c.path);
      }
      ADD_FAILURE() << c.path << " loaded";
    } catch (const PictureError& error) {
      EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace wf::test
