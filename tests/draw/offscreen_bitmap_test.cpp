// The offscreen bitmap: size and fill, picture loading by extension, and the smoothing pass
// checked against a known glyph mask.
#include <utility>

#include "draw/offscreen_bitmap.h"
#include "draw/screen_common.h"
#include "tests/common/test_support.h"

namespace wf::test {
namespace {

// Draws a fixed pattern of ink relative to the text position instead of real glyphs, and
// records which picture decoder was asked for.
class PatternPlatform : public HeadlessPlatform {
 public:
  // Offsets are added to the text position, so the same pattern lands wherever the text is drawn.
  std::vector<std::pair<int, int>> Ink;  // (row, column) offsets from (y, x)
  std::vector<std::string> Decoders;

  // Only non-empty texts ink, and pixels off the surface are skipped. Bytes are written blue,
  // green, red, at Stride bytes per row.
  void DrawText(const PixelSurface& target, int x, int y, std::string_view text, const FontSpec&,
                Pixel colour) override {
    if (text.empty()) return;
    for (auto [row, column] : Ink) {
      const int ty = y + row;
      const int tx = x + column;
      if (ty < 0 || ty >= target.Height || tx < 0 || tx >= target.Width) continue;
      std::uint8_t* p = target.Pixels + ty * target.Stride + tx * 3;
      p[0] = colour.Blue;
      p[1] = colour.Green;
      p[2] = colour.Red;
    }
  }
  // Each decoder records its name and returns a fixed picture, so no file is read.
  Picture LoadBmp(std::string_view) override {
    Decoders.push_back("bmp");
    return {2, 1, std::vector<std::uint8_t>(6, 7)};
  }
  Picture LoadJpeg(std::string_view) override {
    Decoders.push_back("jpeg");
    return {1, 3, std::vector<std::uint8_t>(9, 9)};
  }
};

class OffscreenBitmapTest : public ::testing::Test {
 protected:
  // The host is set for the test's whole life and cleared on destruction, so no later test sees a
  // pointer to the destroyed Platform_.
  OffscreenBitmapTest() { SetHost(&Platform_); }
  ~OffscreenBitmapTest() override { SetHost(nullptr); }
  PatternPlatform Platform_;
};

// Expected colour channel after times blends, each (3 × own + font) / 4 with integer division: 100
// toward 200 goes 125, 143, 157, 167.
std::uint8_t Blend(int own, int font, int times) {
  for (int i = 0; i < times; ++i) own = (3 * own + font) / 4;
  return static_cast<std::uint8_t>(own);
}

TEST_F(OffscreenBitmapTest, SetSizeMakesAWhitePictureWithOneRowPointerPerRow) {
  OffscreenBitmap bitmap;
  bitmap.SetSize(600, 450);
  ASSERT_EQ(bitmap.Pixels.size(), 450u);
  for (int row = 0; row < 450; ++row) {
    for (int column = 0; column < 600; ++column) {
      ASSERT_TRUE(SamePixel(bitmap.Pixels[row][column], PixelWhite));
    }
  }
  // One pixel set through Pixels must show in Surface, so both views reach the same storage.
  bitmap.Pixels[449][599] = MakePixel(1, 2, 3);
  // (449 × 600 + 599) × 3 is the first byte of the last pixel, which must hold its blue value 3.
  EXPECT_EQ(bitmap.Surface().Pixels[(449 * 600 + 599) * 3], 3) << "blue is the first byte";
}

TEST_F(OffscreenBitmapTest, LoadPictureChoosesTheDecoderByExactExtension) {
  // Only lowercase .jpg and .jpeg at the very end pick the JPEG decoder. Other case, other
  // extensions and no extension all go to the BMP one.
  const std::pair<const char*, const char*> cases[] = {
      {"dat\\a.jpg", "jpeg"}, {"dat\\a.jpeg", "jpeg"}, {"dat\\a.JPG", "bmp"},
      {"dat\\a.Jpeg", "bmp"}, {"dat\\a.bmp", "bmp"},   {"pic", "bmp"},
      {".jp", "bmp"},         {"a.jpg.bmp", "bmp"},    {"x.png", "bmp"}};
  for (auto [name, decoder] : cases) {
    Platform_.Decoders.clear();
    OffscreenBitmap bitmap;
    bitmap.LoadPicture(name);
    // Exactly one decoder per load, never a second try with the other.
    ASSERT_EQ(Platform_.Decoders.size(), 1u);
    EXPECT_EQ(Platform_.Decoders[0], decoder) << name;
    // After a load the row pointers match the new height.
    EXPECT_EQ(bitmap.Pixels.size(), static_cast<std::size_t>(bitmap.Height())) << name;
  }
}

TEST_F(OffscreenBitmapTest, AFailedLoadLeavesTheBitmapAsItWas) {
  // A real headless platform and a temporary directory, so the missing file really is missing and
  // the load throws.
  SetHost(nullptr);
  HeadlessPlatform real;
  SetHost(&real);
  TempWorkDir dir;
  OffscreenBitmap bitmap;
  bitmap.SetSize(4, 3);
  EXPECT_THROW(bitmap.LoadPicture("missing.bmp"), PictureError);
  // The size and pixels set before the failed load remain.
  EXPECT_EQ(bitmap.Width(), 4);
  EXPECT_TRUE(SamePixel(bitmap.Pixels[2][3], PixelWhite));
}

// A picture larger than its screen area (a huge thumbnail or story picture) is drawn clipped to
// that area; nothing outside the area changes.
TEST_F(OffscreenBitmapTest, APictureLargerThanItsAreaIsClippedToIt) {
  SetHost(nullptr);
  HeadlessPlatform real;
  SetHost(&real);
  TempWorkDir dir;
  constexpr int kWidth = 90;
  constexpr int kHeight = 70;
  WriteBmp("big.bmp", kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 3, 200));
  OffscreenBitmap screen;
  screen.SetSize(120, 100);
  screen.Fill(PixelBlack);
  // Left 10, top 20, right 50, bottom 45: a 40 by 25 area, much smaller than the 90 by 70 picture.
  const Rect area{10, 20, 50, 45};
  // Every pixel outside the area must keep the black fill.
  DrawPictureAt(screen, "big.bmp", area);
  for (int row = 0; row < screen.Height(); ++row) {
    for (int column = 0; column < screen.Width(); ++column) {
      const bool inside =
          column >= area.Left && column < area.Right && row >= area.Top && row < area.Bottom;
      ASSERT_EQ(screen.Pixels[row][column].Blue, inside ? 200 : 0) << row << "," << column;
    }
  }

  OffscreenBitmap clipped;
  // A limit of 40 cuts the width; 1000 is above the picture's 70 rows, so the height stays.
  clipped.LoadPicture("big.bmp", 40, 1000);
  EXPECT_EQ(clipped.Width(), 40);
  EXPECT_EQ(clipped.Height(), kHeight);
  EXPECT_EQ(clipped.Pixels[kHeight - 1][39].Green, 200);
}

TEST_F(OffscreenBitmapTest, WithoutSmoothingOnlyTheInkChanges) {
  // Ink at (3, 2) from text drawn at (1, 1) lands on row 4, column 3.
  Platform_.Ink = {{3, 2}};
  OffscreenBitmap bitmap;
  bitmap.SetSize(10, 10);
  bitmap.SetFontColour(MakePixel(9, 8, 7));
  bitmap.DrawText(1, 1, "a");
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) {
      const bool ink = row == 4 && column == 3;
      EXPECT_TRUE(SamePixel(bitmap.Pixels[row][column], ink ? MakePixel(9, 8, 7) : PixelWhite));
    }
  }
}

TEST_F(OffscreenBitmapTest, SmoothingBlendsNeighboursOfInkOncePerInkedNeighbour) {
  // A cross of ink around (row 8, column 7); the text box of one half-width character at
  // (5, 5) with height 6 covers columns 4..8 and rows 4..12.
  Platform_.Ink = {{2, 2}, {4, 2}, {3, 1}, {3, 3}};
  OffscreenBitmap bitmap;
  bitmap.SetSize(20, 20);
  bitmap.Fill(MakePixel(100, 100, 100));
  bitmap.SetFontHeight(6);
  bitmap.SetFontBold(false);
  const Pixel font = MakePixel(200, 40, 0);
  bitmap.SetFontColour(font);
  bitmap.SetSmooth(true);
  bitmap.DrawText(5, 5, "a");

  // A grey 100 pixel blended times toward the font colour, channel by channel.
  const auto blended = [&](int times) {
    return MakePixel(Blend(100, 200, times), Blend(100, 40, times), Blend(100, 0, times));
  };
  struct Case {
    int Row, Column, Times;
  };
  const Case cases[] = {{8, 7, 4},   // surrounded by the cross
                        {7, 6, 2},   // two inked neighbours: below and right
                        {6, 7, 1},   // one inked neighbour below
                        {8, 5, 1},   // left of the cross
                        {10, 7, 1},  // below the cross
                        {8, 9, 0},   // next to ink, but outside the estimated box (column 9 = R)
                        {3, 7, 0},   // above the scan area
                        {12, 12, 0}};
  for (const Case& c : cases) {
    EXPECT_TRUE(SamePixel(bitmap.Pixels[c.Row][c.Column], blended(c.Times)))
        << c.Row << "," << c.Column;
  }
  EXPECT_TRUE(SamePixel(bitmap.Pixels[7][7], font)) << "ink itself is left alone";
}

TEST_F(OffscreenBitmapTest, SmoothingIsClippedToTheBitmap) {
  // Pixel (1, 1) has inked neighbours above and to the left, and (2, 2) has none.
  Platform_.Ink = {{0, 0}, {1, 0}, {0, 1}};
  OffscreenBitmap bitmap;
  bitmap.SetSize(3, 3);
  bitmap.Fill(MakePixel(0, 0, 0));
  bitmap.SetFontHeight(4);
  bitmap.SetFontColour(MakePixel(255, 255, 255));
  bitmap.SetSmooth(true);
  bitmap.DrawText(0, 0, "ab");
  EXPECT_TRUE(SamePixel(bitmap.Pixels[1][1], MakePixel(111, 111, 111))) << "two blends: 63, 111";
  EXPECT_TRUE(SamePixel(bitmap.Pixels[2][2], PixelBlack));
  // Drawn past the bottom right corner: nothing outside is touched, nothing fails.
  bitmap.DrawText(2, 2, "ab");
  EXPECT_TRUE(SamePixel(bitmap.Pixels[2][2], MakePixel(255, 255, 255)));
}

TEST_F(OffscreenBitmapTest, TheGlyphMaskIsClearedOverTheEstimatedBox) {
  OffscreenBitmap bitmap;
  bitmap.SetSize(100, 50);
  bitmap.SetFontHeight(20);
  bitmap.SetFontBold(true);
  bitmap.SetSmooth(true);
  const std::string three_full_width = Sj("単語帳");
  bitmap.DrawText(10, 10, three_full_width);
  // Only the box's first and last rows and columns and the white just past each edge are checked.
  const OffscreenBitmap& mask = *bitmap.GlyphMask;
  // W = 11, R = 77, B = 32: black from (8, 8) to (78, 33), exclusive.
  EXPECT_TRUE(SamePixel(mask.Pixels[8][8], PixelBlack));
  EXPECT_TRUE(SamePixel(mask.Pixels[32][77], PixelBlack));
  EXPECT_TRUE(SamePixel(mask.Pixels[7][8], PixelWhite));
  EXPECT_TRUE(SamePixel(mask.Pixels[8][7], PixelWhite));
  EXPECT_TRUE(SamePixel(mask.Pixels[33][77], PixelWhite));
  EXPECT_TRUE(SamePixel(mask.Pixels[32][78], PixelWhite));
}

TEST_F(OffscreenBitmapTest, DrawToBitmapCopiesWithClipping) {
  OffscreenBitmap source;
  source.SetSize(4, 4);
  source.Fill(MakePixel(1, 2, 3));
  OffscreenBitmap target;
  target.SetSize(5, 5);
  // Placed at column 3, row −2: only rows 0 and 1 and columns 3 and 4 of the target are covered.
  source.DrawToBitmap(target, 3, -2);
  EXPECT_TRUE(SamePixel(target.Pixels[0][3], MakePixel(1, 2, 3)));
  EXPECT_TRUE(SamePixel(target.Pixels[1][4], MakePixel(1, 2, 3)));
  EXPECT_TRUE(SamePixel(target.Pixels[2][3], PixelWhite));
  EXPECT_TRUE(SamePixel(target.Pixels[0][2], PixelWhite));
}

// MakePixel takes red first even though the pixel is stored blue first.
TEST(Pixels, MakePixelTakesRedGreenBlue) {
  const Pixel pixel = MakePixel(1, 2, 3);
  EXPECT_EQ(pixel.Red, 1);
  EXPECT_EQ(pixel.Green, 2);
  EXPECT_EQ(pixel.Blue, 3);
  EXPECT_FALSE(SamePixel(MakePixel(1, 2, 3), MakePixel(3, 2, 1)));
}

}  // namespace
}  // namespace wf::test
