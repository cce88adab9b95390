// The BMP decoder: every header, pixel format and compression it takes, decoded to exact pixels
// and to the same pixels as SDL's loader, which decoded the game's pictures before; and the
// files it refuses, each with the reason.
#include "platform/common/bmp_decoder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/common/bmp_writer.h"
#include "tests/common/test_support.h"

namespace wf::test {
namespace {

// Colours are written as 0xRRGGBB, both for the palette entries and for each case's expected
// pixels.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;

// Each value becomes one byte of the file, so RLE codes and palette indices can be written as they
// stand; for example, Bytes({3, 1}) is an RLE8 run of three pixels of colour 1.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) bytes += static_cast<char>(value);
  return bytes;
}

// Little-endian pixels of byte_count bytes each.
std::string Pixels(int byte_count, std::initializer_list<std::uint32_t> values) {
  std::string bytes;
  for (const std::uint32_t value : values) {
    // Byte i takes bits 8i..8i+7, lowest first: Pixels(3, {0x010203}) gives 03 02 01, which is
    // blue, green, red for a 24-bit pixel.
    for (int i = 0; i < byte_count; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
  }
  return bytes;
}

// 0xRRGGBB colours as the decoder's blue, green, red bytes.
std::vector<std::uint8_t> Bgr(const std::vector<std::uint32_t>& colours) {
  std::vector<std::uint8_t> bytes;
  for (const std::uint32_t colour : colours) {
    // The cast keeps only the low byte, so blue comes first, then green and red; kRed becomes 00
    // 00 FF.
    bytes.push_back(static_cast<std::uint8_t>(colour));
    bytes.push_back(static_cast<std::uint8_t>(colour >> 8));
    bytes.push_back(static_cast<std::uint8_t>(colour >> 16));
  }
  return bytes;
}

std::string File(const BmpParts& parts) {
  return BmpFile(parts);
}

// Decoder errors begin with the name "p.bmp", and the refusal test expects it in front of each
// reason.
Picture Decode(const std::string& file) {
  return DecodeBmp({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()}, "p.bmp");
}

// One picture the decoder must accept, with its size and its expected 0xRRGGBB pixels.
struct PixelCase {
  const char* Name;
  std::string File;
  int Width;
  int Height;
  std::vector<std::uint32_t> Expected;  // top row first
  bool SdlAgrees = true;                // false where SDL's loader took liberties of its own
};

// The exact-pixel test and the SDL comparison share this list. Files with a positive height store
// the bottom row first, so Expected lists the last stored row first; in the first case that is the
// 0x0A0B0C row.
std::vector<PixelCase> PixelCases() {
  // Each 5-bit field v is expected as v × 255 / 31 rounded down: in 0x0C63 every field is 3,
  // giving 24 = 0x18, and in 0x4210 every field is 16, giving 131 = 0x83. A 6-bit green field
  // scales by 255 / 63, so 0x0861 has fields 1, 3, 1 and gives 0x080C08.
  return {
      {"core header, 24 bits, rows padded to 4 bytes",
       File({.InfoSize = 12,
             .Width = 3,
             .Height = 2,
             .Bits = 24,
             .Pixels = PaddedRows({Pixels(3, {0x010203, 0x040506, 0x070809}),
                                   Pixels(3, {0x0A0B0C, 0x0D0E0F, 0x101112})})}),
       3,
       2,
       {0x0A0B0C, 0x0D0E0F, 0x101112, 0x010203, 0x040506, 0x070809}},
      {"core header, 8 bits, palette of 3-byte colours cut by the pixels",
       File({.InfoSize = 12,
             .Width = 2,
             .Height = 2,
             .Bits = 8,
             .Palette = {kRed, kGreen, kBlue, kWhite},
             .Pixels = PaddedRows({Bytes({0, 1}), Bytes({2, 3})})}),
       2,
       2,
       {kBlue, kWhite, kRed, kGreen}},
      {"1 bit, 10 wide",
       File({.Width = 10,
             .Height = 2,
             .Bits = 1,
             .Palette = {0x102030, 0xF0E0D0},
             .Pixels = PaddedRows({Bytes({0b10110000, 0b01000000}), Bytes({0xFF, 0xC0})})}),
       10,
       2,
       {0xF0E0D0, 0xF0E0D0, 0xF0E0D0, 0xF0E0D0, 0xF0E0D0, 0xF0E0D0, 0xF0E0D0,
        0xF0E0D0, 0xF0E0D0, 0xF0E0D0, 0xF0E0D0, 0x102030, 0xF0E0D0, 0xF0E0D0,
        0x102030, 0x102030, 0x102030, 0x102030, 0x102030, 0xF0E0D0}},
      {"4 bits, 3 colours used",
       File({.Width = 3,
             .Height = 1,
             .Bits = 4,
             .ColoursUsed = 3,
             .Palette = {kRed, kGreen, kBlue},
             .Pixels = PaddedRows({Bytes({0x21, 0x00})})}),
       3,
       1,
       {kBlue, kGreen, kRed}},
      {"8 bits, a default palette of 256 cut short by the pixels",
       File({.Width = 3,
             .Height = 1,
             .Bits = 8,
             .Palette = {kRed, kGreen},
             .Pixels = PaddedRows({Bytes({1, 0, 1})})}),
       3,
       1,
       {kGreen, kRed, kGreen}},
      {"OS/2 2 header, 8 bits",
       File({.InfoSize = 64,
             .Width = 2,
             .Height = 1,
             .Bits = 8,
             .Palette = {kRed, kGreen},
             .Pixels = PaddedRows({Bytes({1, 0})})}),
       2,
       1,
       {kGreen, kRed}},
      {"16 bits, 5-5-5 by default",
       File({.Width = 3,
             .Height = 2,
             .Bits = 16,
             .Pixels = PaddedRows(
                 {Pixels(2, {0x7FFF, 0x0000, 0x4210}), Pixels(2, {0x7C00, 0x03E0, 0x0C63})})}),
       3,
       2,
       {kRed, kGreen, 0x181818, kWhite, kBlack, 0x838383}},
      {"16 bits, 5-6-5 bit fields",
       File({.Width = 3,
             .Height = 1,
             .Bits = 16,
             .Compression = 3,
             .Masks = {0xF800, 0x07E0, 0x001F},
             .Pixels = PaddedRows({Pixels(2, {0xF800, 0x07E0, 0x0861})})}),
       3,
       1,
       {kRed, kGreen, 0x080C08}},
      {"24 bits, 52-byte header whose masks do not count",
       File({.InfoSize = 52,
             .Width = 1,
             .Height = 1,
             .Masks = {1, 2, 4},
             .Pixels = PaddedRows({Pixels(3, {0x123456})})}),
       1,
       1,
       {0x123456}},
      {"24 bits, top-down",
       File({.Width = 1,
             .Height = -2,
             .Pixels = PaddedRows({Pixels(3, {0x112233}), Pixels(3, {0x445566})})}),
       1,
       2,
       {0x112233, 0x445566}},
      {"32 bits, the fourth byte ignored",
       File({.Width = 2, .Height = 1, .Bits = 32, .Pixels = Pixels(4, {0x80112233, 0x00445566})}),
       2,
       1,
       {0x112233, 0x445566}},
      {"32 bits, V4 header, red in the top byte",
       File({.InfoSize = 108,
             .Width = 1,
             .Height = 1,
             .Bits = 32,
             .Compression = 3,
             .Masks = {0xFF000000, 0x00FF0000, 0x0000FF00},
             .Pixels = Pixels(4, {0x11223344})}),
       1,
       1,
       {0x112233}},
      {"32 bits, V5 header, bit fields, top-down",
       File({.InfoSize = 124,
             .Width = 1,
             .Height = -2,
             .Bits = 32,
             .Compression = 3,
             .Masks = {0x00FF0000, 0x0000FF00, 0x000000FF},
             .Pixels = Pixels(4, {0x010203, 0x040506})}),
       1,
       2,
       {0x010203, 0x040506}},
      // A run, a literal stretch of odd length (padded), ends of lines, a move and the end.
      {"RLE8",
       File({.Width = 4,
             .Height = 3,
             .Bits = 8,
             .Compression = 1,
             .Palette = {kBlack, kRed, kGreen, kBlue},
             .Pixels = Bytes({3, 1, 0, 0, 0, 3, 2, 3, 2, 0, 0, 0, 0, 2, 2, 0, 2, 3, 0, 1})}),
       4,
       3,
       {kBlack, kBlack, kBlue, kBlue, kGreen, kBlue, kGreen, kBlack, kRed, kRed, kRed, kBlack}},
      {"RLE4",
       File({.Width = 5,
             .Height = 2,
             .Bits = 4,
             .Compression = 2,
             .Palette = {kBlack, kRed, kGreen, kBlue},
             .Pixels = Bytes({5, 0x12, 0, 0, 0, 3, 0x32, 0x10, 1, 0x30, 0, 1})}),
       5,
       2,
       {kBlue, kGreen, kRed, kBlue, kBlack, kRed, kGreen, kRed, kGreen, kRed}},
      // SDL's loader wrote a run past the top row's end into the row below.
      {"RLE8 runs past a row's end and codes above the top row are clipped",
       File({.Width = 2,
             .Height = 2,
             .Bits = 8,
             .Compression = 1,
             .Palette = {kBlack, kRed, kGreen},
             .Pixels = Bytes({5, 1, 0, 0, 7, 2, 0, 2, 0, 9, 3, 1, 0, 0, 200, 2, 0, 1})}),
       2,
       2,
       {kGreen, kGreen, kRed, kRed},
       false},
      {"RLE4 literal stretch past the row's end is clipped",
       File({.Width = 2,
             .Height = 1,
             .Bits = 4,
             .Compression = 2,
             .Palette = {kBlack, kRed},
             .Pixels = Bytes({0, 5, 0x01, 0x11, 0x10, 0, 0, 1})}),
       2,
       1,
       {kBlack, kRed}},
  };
}

// Bit order: in the 1-bit case the highest bit is the leftmost pixel, so the bottom row's
// 0b10110000 0b01000000 gives colours 1,0,1,1,0,0,0,0,0,1. In the 4-bit case, 0x21 gives colour 2
// and then colour 1.
TEST(BmpDecoder, DecodesEveryFormatToExactPixels) {
  for (const PixelCase& c : PixelCases()) {
    SCOPED_TRACE(c.Name);
    // RLE8 trace, bottom row first. 3,1 paints three reds, and 0,0 ends the line with the fourth
    // pixel left black. 0,3 is a literal of 2,3,2, padded with one byte. In the top row, 0,2,2,0
    // moves two pixels right, 2,3 paints two blues, and 0,1 ends the picture.
    const Picture picture = Decode(c.File);
    // RLE4 trace: 5,0x12 alternates nibbles 1 and 2 over five pixels. The literal 0,3,0x32,0x10
    // gives 3,2,1 in two bytes, so it needs no padding. 1,0x30 adds one pixel of colour 3.
    EXPECT_EQ(picture.Width, c.Width);
    EXPECT_EQ(picture.Height, c.Height);
    // In the clipped RLE8 case, the runs of 5 and 7 keep two pixels each, and the move 0,9 leaves
    // the picture above its top row. In the clipped RLE4 case, 0,5 carries nibbles 0,1,1,1,1 in
    // three bytes plus one padding byte, and only the first two land in the row.
    EXPECT_EQ(picture.Bgr, Bgr(c.Expected));
  }
}

// Each case must throw PictureError carrying exactly the message given.
TEST(BmpDecoder, RefusesBrokenFilesWithTheReason) {
  // The 14-byte file header plus a 124-byte V5 header need 138 bytes, so keeping 60 leaves the
  // header cut.
  const std::string cut_header = File({.InfoSize = 124}).substr(0, 60);
  // The default headers take 54 bytes, as the 58-byte file holding 4 pixel bytes below shows, so
  // the 12 bytes of masks that follow them are cut after 6.
  const std::string cut_masks = File({.Bits = 16, .Compression = 3}).substr(0, 60);
  struct Case {
    const char* Name;
    std::string File;
    std::string Reason;
  };
  // Rows pad to a multiple of 4 bytes, the last row included: three 24-bit pixels take 9 bytes
  // padded to 12, so two rows need 24, and one 1-bit pixel takes 1 byte padded to 4, so two rows
  // need 8. Masks are reported in decimal: 0xF00F is 61455, its set bits split by a gap, and
  // 0x1F0000 is 2031616, beyond 16 bits.
  const Case cases[] = {
      {"24 bits, a byte short", File({.Width = 3, .Height = 2, .Pixels = std::string(23, '\0')}),
       "the BMP pixel data is cut short: the file holds 23 of its 24 bytes"},
      {"1 bit, the last row's padding missing",
       File({.Width = 1,
             .Height = 2,
             .Bits = 1,
             .Palette = {kRed, kGreen},
             .Pixels = std::string(5, '\0')}),
       "the BMP pixel data is cut short: the file holds 5 of its 8 bytes"},
      {"V5 header cut short", cut_header, "the BMP header is cut short"},
      {"bit field masks cut short", cut_masks, "the BMP header is cut short"},
      {"pixel offset past the end", File({.PixelOffset = 5000, .Pixels = std::string(4, '\0')}),
       "the BMP pixel data offset 5000 lies past the end of the 58-byte file"},
      {"pixel offset inside the headers", File({.PixelOffset = 20, .Pixels = std::string(4, '\0')}),
       "the BMP pixel data offset 20 lies inside its headers"},
      {"no palette before the pixels",
       File({.Width = 4, .Height = 1, .Bits = 8, .Pixels = std::string(4, '\0')}),
       "the BMP palette is missing"},
      {"8 bits, colour past the palette in use",
       File({.Width = 2,
             .Height = 1,
             .Bits = 8,
             .ColoursUsed = 2,
             .Palette = {kRed, kGreen, kBlue},
             .Pixels = PaddedRows({Bytes({1, 2})})}),
       "a BMP pixel has colour 2, past the 2-colour palette"},
      {"1 bit, colour past a palette of one",
       File({.Width = 2,
             .Height = 1,
             .Bits = 1,
             .ColoursUsed = 1,
             .Palette = {kRed},
             .Pixels = PaddedRows({Bytes({0x40})})}),
       "a BMP pixel has colour 1, past the 1-colour palette"},
      {"RLE8 run of a colour past the palette",
       File({.Width = 2,
             .Height = 1,
             .Bits = 8,
             .Compression = 1,
             .Palette = {kBlack, kRed},
             .Pixels = Bytes({2, 7, 0, 1})}),
       "a BMP pixel has colour 7, past the 2-colour palette"},
      {"RLE4 literal colour past the palette, clipped or not",
       File({.Width = 2,
             .Height = 1,
             .Bits = 4,
             .Compression = 2,
             .Palette = {kBlack, kRed},
             .Pixels = Bytes({0, 3, 0x10, 0x90, 0, 1})}),
       "a BMP pixel has colour 9, past the 2-colour palette"},
      {"RLE codes without the end mark",
       File({.Width = 2,
             .Height = 1,
             .Bits = 8,
             .Compression = 1,
             .Palette = {kBlack},
             .Pixels = Bytes({2, 0, 0, 0})}),
       "the BMP's RLE codes end before the end mark"},
      {"RLE literal stretch past the file's end",
       File({.Width = 2,
             .Height = 1,
             .Bits = 8,
             .Compression = 1,
             .Palette = {kBlack},
             .Pixels = Bytes({0, 10, 0, 0})}),
       "the BMP's RLE codes end before the end mark"},
      {"RLE move cut short",
       File({.Width = 2,
             .Height = 1,
             .Bits = 8,
             .Compression = 1,
             .Palette = {kBlack},
             .Pixels = Bytes({0, 2, 1})}),
       "the BMP's RLE codes end before the end mark"},
      {"RLE stored top-down",
       File({.Width = 2,
             .Height = -1,
             .Bits = 8,
             .Compression = 1,
             .Palette = {kBlack},
             .Pixels = Bytes({0, 1})}),
       "an RLE compressed BMP cannot be stored top-down"},
      {"RLE8 of 4 bits",
       File({.Width = 2,
             .Height = 1,
             .Bits = 4,
             .Compression = 1,
             .Palette = {kBlack},
             .Pixels = Bytes({0, 1})}),
       "unsupported BMP pixel format (4 bits per pixel, compression 1)"},
      {"bit fields of a palette",
       File({.Width = 2,
             .Height = 1,
             .Bits = 8,
             .Compression = 3,
             .Palette = {kBlack},
             .Pixels = Bytes({0, 0, 0, 0})}),
       "unsupported BMP pixel format (8 bits per pixel, compression 3)"},
      {"2 bits", File({.Width = 2, .Height = 1, .Bits = 2, .Pixels = Bytes({0, 0, 0, 0})}),
       "unsupported BMP pixel format (2 bits per pixel, compression 0)"},
      {"Huffman coding of an OS/2 2 header",
       File({.InfoSize = 64, .Bits = 24, .Compression = 3, .Pixels = std::string(4, '\0')}),
       "unsupported BMP pixel format (24 bits per pixel, compression 3)"},
      {"mask with a gap",
       File({.Bits = 16,
             .Compression = 3,
             .Masks = {0xF00F, 0x00F0, 0x0100},
             .Pixels = std::string(4, '\0')}),
       "unsupported BMP bit field mask 61455"},
      {"no green mask",
       File({.Bits = 32,
             .Compression = 3,
             .Masks = {0xFF, 0, 0xFF00},
             .Pixels = std::string(4, '\0')}),
       "unsupported BMP bit field mask 0"},
      {"mask wider than the pixel",
       File({.Bits = 16,
             .Compression = 3,
             .Masks = {0x1F0000, 0x07E0, 0x001F},
             .Pixels = std::string(4, '\0')}),
       "unsupported BMP bit field mask 2031616"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Any return from Decode is a failure. In the RLE4 literal case the nibbles are 1, 0, 9; the 9
    // falls past the 2-pixel row, yet the file must still be refused.
    try {
      Decode(c.File);
      ADD_FAILURE() << "decoded";
    } catch (const PictureError& error) {
      EXPECT_EQ(std::string(error.what()), "p.bmp: " + c.Reason);
    }
  }
}

// SDL's loader and conversion to 24 bits, as the game decoded pictures before.
Picture DecodeWithSdl(const std::string& file) {
  // A freesrc argument of 1 hands the memory stream to SDL to close.
  SDL_Surface* loaded =
      SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
  if (loaded == nullptr) {
    ADD_FAILURE() << SDL_GetError();
    // An empty picture returned on failure also fails the size check in ExpectSamePictures.
    return {};
  }
  // BGR24 lays each pixel out as blue, green, red, the same order as Picture.Bgr, so the two
  // pictures compare byte for byte.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_BGR24, 0);
  SDL_FreeSurface(loaded);
  if (converted == nullptr) {
    ADD_FAILURE() << SDL_GetError();
    return {};
  }
  Picture picture{converted->w, converted->h, {}};
  const auto row_bytes = static_cast<std::size_t>(picture.Width) * 3;
  picture.Bgr.resize(row_bytes * static_cast<std::size_t>(picture.Height));
  // Rows are copied one at a time because the surface pitch can exceed width × 3 bytes, while
  // Picture.Bgr packs its rows without padding.
  for (int row = 0; row < picture.Height; ++row) {
    std::memcpy(picture.Bgr.data() + static_cast<std::size_t>(row) * row_bytes,
                static_cast<const std::uint8_t*>(converted->pixels) + row * converted->pitch,
                row_bytes);
  }
  SDL_FreeSurface(converted);
  return picture;
}

void ExpectSamePictures(const Picture& ours, const Picture& sdl) {
  EXPECT_EQ(ours.Width, sdl.Width);
  EXPECT_EQ(ours.Height, sdl.Height);
  // ASSERT stops here on a size difference, before std::mismatch, which reads sdl.Bgr as far as
  // ours.Bgr reaches.
  ASSERT_EQ(ours.Bgr.size(), sdl.Bgr.size());
  const auto differs = std::mismatch(ours.Bgr.begin(), ours.Bgr.end(), sdl.Bgr.begin());
  // The offset is in bytes; dividing it by 3 gives the pixel, counted from the top row.
  EXPECT_TRUE(differs.first == ours.Bgr.end())
      << "first difference at byte " << differs.first - ours.Bgr.begin();
}

TEST(BmpDecoder, DecodesTheShippedPicturesAsSdlDid) {
  int compared = 0;
  // Walks every file under the source tree's data directory, subdirectories included.
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(WF_SOURCE_DIR) + "/data")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".bmp") continue;
    SCOPED_TRACE(entry.path().string());
    const std::string file = ReadFile(entry.path());
    ExpectSamePictures(Decode(file), DecodeWithSdl(file));
    ++compared;
  }
  // A count of zero means nothing was compared, so the test fails instead of passing empty.
  EXPECT_GT(compared, 0) << "no BMP file under data/";
}

TEST(BmpDecoder, DecodesEveryFormatAsSdlDid) {
  for (const PixelCase& c : PixelCases()) {
    // Cases flagged SdlAgrees false are skipped, since SDL's output differs there by design of the
    // case list.
    if (!c.SdlAgrees) continue;
    SCOPED_TRACE(c.Name);
    ExpectSamePictures(Decode(c.File), DecodeWithSdl(c.File));
  }
}

}  // namespace
}  // namespace wf::test
