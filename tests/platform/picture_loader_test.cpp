// Picture decoding: BMP and JPEG into 24-bit pixels, and a clear error for anything else.
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/common/hostile_files.h"
#include "tests/common/test_support.h"

namespace wf::test {
namespace {

class PictureLoading : public HeadlessTest {};

TEST_F(PictureLoading, BmpKeepsSizeAndPixels) {
  const std::vector<std::uint8_t> bgr = {1,  2,  3,  4,  5,  6,  7,  8,  9,
                                         10, 11, 12, 13, 14, 15, 16, 17, 18};
  WriteBmp("p.bmp", 3, 2, bgr);
  const Picture picture = Platform_.LoadBmp("p.bmp");
  EXPECT_EQ(picture.Width, 3);
  EXPECT_EQ(picture.Height, 2);
  EXPECT_EQ(picture.Bgr, bgr);
}

TEST_F(PictureLoading, JpegDecodesToTheFileSize) {
  WriteFile("p.jpg", TinyJpeg());
  const Picture picture = Platform_.LoadJpeg("p.jpg");
  EXPECT_EQ(picture.Width, 16);
  EXPECT_EQ(picture.Height, 8);
  EXPECT_EQ(picture.Bgr.size(), 16u * 8 * 3);
}

std::string BmpHeader(std::uint32_t info_size, std::int64_t width, std::int64_t height, int bits,
                      int compression) {
  return BmpClaiming(info_size, width, height, bits, compression);
}

TEST_F(PictureLoading, AnOversizedPictureIsRefusedFromItsHeaderWithItsSize) {
  struct Case {
    const char* Path;
    std::string Bytes;
    const char* Size;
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
      {"wider-than-twice-the-screen.bmp", BmpHeader(40, 1201, 450, 24, 0), "1201 x 450"},
      {"taller-than-twice-the-screen.bmp", BmpHeader(40, 600, 901, 24, 0), "600 x 901"},
      {"huge.jpg", JpegClaiming(60000, 60000, 0xC0), "60000 x 60000"},
      {"progressive.jpg", JpegClaiming(60000, 60000, 0xC2), "60000 x 60000"},
      {"tall.jpg", JpegClaiming(100, 65000, 0xC0), "100 x 65000"},
      {"wide.jpg", JpegClaiming(1201, 8, 0xC0), "1201 x 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    WriteFile(c.Path, c.Bytes);
    const std::string path = c.Path;
    try {
      if (path.ends_with(".jpg")) {
        Platform_.LoadJpeg(c.Path);
      } else {
        Platform_.LoadBmp(c.Path);
      }
      ADD_FAILURE() << "loaded";
    } catch (const PictureError& error) {
      EXPECT_EQ(std::string(error.what()), path + ": picture size " + c.Size + " is not supported");
    }
  }
}

TEST_F(PictureLoading, TheLargestPictureLoads) {
  WriteBmp("largest.bmp", 1200, 900, std::vector<std::uint8_t>(1200 * 900 * 3, 7));
  const Picture picture = Platform_.LoadBmp("largest.bmp");
  EXPECT_EQ(picture.Width, 1200);
  EXPECT_EQ(picture.Height, 900);
  EXPECT_EQ(picture.Bgr[1200 * 900 * 3 - 1], 7);
}

TEST_F(PictureLoading, BadFilesRaiseAnErrorNamingTheFile) {
  WriteFile("broken.jpg", "\xFF\xD8\xFF\xE0 not really a JPEG");
  WriteFile("broken.bmp", "BM not really a bitmap");
  WriteFile("empty.jpg", "");
  WriteFile("short.bmp", "BM");
  WriteFile("os2v2.bmp", BmpHeader(64, 10, 10, 24, 0).replace(14, 1, "\x50"));
  struct Case {
    const char* Path;
    bool Jpeg;
  };
  const Case cases[] = {{"missing.bmp", false}, {"missing.jpg", true}, {"broken.jpg", true},
                        {"broken.bmp", false},  {"short.bmp", false},  {"os2v2.bmp", false},
                        {"empty.jpg", true}};
  for (const Case& c : cases) {
    try {
      if (c.Jpeg) {
        Platform_.LoadJpeg(c.Path);
      } else {
        Platform_.LoadBmp(c.Path);
      }
      ADD_FAILURE() << c.Path << " loaded";
    } catch (const PictureError& error) {
      EXPECT_NE(std::string(error.what()).find(c.Path), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace wf::test
