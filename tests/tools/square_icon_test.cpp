#include "tools/icon/square_icon.h"

#include <cstddef>

#include <gtest/gtest.h>

namespace wf::icon {
namespace {

// A title of 12 × (8 + prompt) pixels: the art square is 8 × 8 from column 2, and every pixel
// has its own colour.
constexpr int kSide = 8;

Picture SmallTitle() {
  Picture picture;
  picture.Width = kSide + 4;
  picture.Height = kSide + kPromptRows;
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      // Blue, Green, Red.
      picture.Bgr.push_back(static_cast<std::uint8_t>(x + y));
      picture.Bgr.push_back(static_cast<std::uint8_t>(y * 20));
      picture.Bgr.push_back(static_cast<std::uint8_t>(x * 20));
    }
  }
  return picture;
}

struct Rgb {
  int Red;
  int Green;
  int Blue;
  bool operator==(const Rgb&) const = default;
};

Rgb At(const std::vector<std::uint8_t>& icon, int size, int x, int y) {
  const std::uint8_t* p = &icon[(static_cast<std::size_t>(y) * size + x) * 3];
  return {p[0], p[1], p[2]};
}

TEST(SquareIconTest, CutsTheArtAboveThePromptAndAveragesDown) {
  const Picture title = SmallTitle();
  const std::vector<std::uint8_t> full = SquareIcon(title, kSide);
  ASSERT_EQ(full.size(), std::size_t{kSide * kSide * 3});
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const int px = x + 2;  // centred across the 12 columns
      EXPECT_EQ(At(full, kSide, x, y), (Rgb{px * 20, y * 20, px + y})) << x << ',' << y;
    }
  }
  const std::vector<std::uint8_t> half = SquareIcon(title, kSide / 2);
  for (int y = 0; y < kSide / 2; ++y) {
    for (int x = 0; x < kSide / 2; ++x) {
      const int px = 2 * x + 2;
      // The mean of the 2 × 2 block, rounded down.
      EXPECT_EQ(At(half, kSide / 2, x, y), (Rgb{px * 20 + 10, 2 * y * 20 + 10, px + 2 * y + 1}));
    }
  }
}

// Above the art's side the icon is a smaller one with each pixel repeated: crisp blocks, no
// colour the smaller icon lacks.
TEST(SquareIconTest, LargerThanTheArtRepeatsTheSmallerIconsPixels) {
  struct Case {
    int Size;
    int Factor;
    int Base;  // the smaller icon's size
    int Crop;  // the pixels left out at the top and at the left
  };
  const Case cases[] = {
      {2 * kSide, 2, kSide, 0},  // as 512 px from the 256 px icon
      {19, 3, 7, 1},             // 21 px cut to 19 at the centre
      {3 * kSide + 1, 4, 7, 1},  // 28 px cut to 25
  };
  const Picture title = SmallTitle();
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> large = SquareIcon(title, c.Size);
    const std::vector<std::uint8_t> small = SquareIcon(title, c.Base);
    ASSERT_EQ(large.size(), static_cast<std::size_t>(c.Size) * c.Size * 3) << c.Size;
    for (int y = 0; y < c.Size; ++y) {
      for (int x = 0; x < c.Size; ++x) {
        ASSERT_EQ(At(large, c.Size, x, y),
                  At(small, c.Base, (x + c.Crop) / c.Factor, (y + c.Crop) / c.Factor))
            << c.Size << ": " << x << ',' << y;
      }
    }
  }
}

}  // namespace
}  // namespace wf::icon
