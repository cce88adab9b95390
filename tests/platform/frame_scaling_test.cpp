// The whole-number scaling of the frame: the scale that fits, where the picture lies, the
// mapping of window points back to client pixels and the nearest-neighbour copy.
#include "platform/sdl/frame_scaling.h"

#include <gtest/gtest.h>

#include <vector>

namespace wf {
namespace {

// The expected scale is the smaller of width / 600 and height / 450 rounded down, never below one:
// 3840 × 1349 gives 6 and 2, so 2; 1200 × 899 falls to 1 by a single row, and 0 × 0 still gives 1.
TEST(FrameScaling, TheLargestFittingScaleIsAWholeNumberAndAtLeastOne) {
  struct Case {
    int Width, Height, Scale;
  };
  const Case cases[] = {
      {600, 450, 1},
      {1199, 899, 1},
      {1200, 900, 2},
      {1200, 899, 1},
      {1920, 1080, 2},
      {3840, 2160, 4},
      {3840, 1349, 2},
      {100, 100, 1},
      {0, 0, 1},
      {1632, 899, 1},
      {1920 * 85 / 100, 1080 * 85 / 100, 2},  // 85 % of a 1080p desktop: 1632 × 918
      {3264, 1836, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LargestFittingScale(600, 450, c.Width, c.Height), c.Scale)
        << c.Width << " x " << c.Height;
  }
}

TEST(FrameScaling, ThePictureIsCentredAndPointsMapBackToClientPixels) {
  // At scale 2 the picture is 1200 × 900, so it leaves (1920 − 1200) / 2 = 360 on the left and
  // (1080 − 900) / 2 = 90 on top.
  const FrameLayout layout = CentredLayout(600, 450, 1920, 1080);
  EXPECT_EQ(layout.Scale, 2);
  EXPECT_EQ(layout.Left, 360);
  EXPECT_EQ(layout.Top, 90);
  struct Case {
    int X, Y, ClientX, ClientY;
    bool Inside;
  };
  // Each client pixel covers two window points, so 361 still maps to 0; 359 maps to −1, not 0,
  // because the division rounds down, and a point outside the picture still gets its mapped
  // coordinates.
  const Case cases[] = {
      {360, 90, 0, 0, true},       {361, 91, 0, 0, true},        {362, 92, 1, 1, true},
      {1559, 989, 599, 449, true}, {1560, 989, 600, 449, false}, {359, 90, -1, 0, false},
      {0, 0, -180, -45, false},    {960, 540, 300, 225, true},
  };
  for (const Case& c : cases) {
    int x = 0;
    int y = 0;
    EXPECT_EQ(SurfaceToFrame(layout, 600, 450, c.X, c.Y, x, y), c.Inside) << c.X << ", " << c.Y;
    EXPECT_EQ(x, c.ClientX) << c.X;
    EXPECT_EQ(y, c.ClientY) << c.Y;
  }
}

TEST(FrameScaling, EveryPixelBecomesAScaleByScaleBlockAndNothingOutsideTheAreaIsTouched) {
  constexpr int kWidth = 37;  // not a multiple of the converter's steps
  constexpr int kHeight = 5;
  std::vector<std::uint8_t> frame(kWidth * kHeight * 3);
  // Multiplying by 29 gives neighbouring bytes different values, so a swapped channel or a shifted
  // pixel shows up.
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 29 + 7);
  const ConstPixelSurface source{frame.data(), kWidth, kHeight, kWidth * 3};
  const auto pixel = [&](int x, int y) {
    const std::uint8_t* p = &frame[(y * kWidth + x) * 3];
    // Byte 0 lands in the lowest bits of the expected XRGB word and byte 2 in bits 16 to 23.
    return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16);
  };
  for (int scale : {1, 2, 3, 4}) {
    for (const Rect area : {Rect{0, 0, kWidth, kHeight}, Rect{3, 1, 30, 4}}) {
      SCOPED_TRACE(scale);
      const int target_width = kWidth * scale + 5;  // the pitch is wider than a row
      // Every target word starts as 0xDEADBEEF, so a write outside the area, or into the five
      // padding words of a row, changes a value the check expects untouched.
      std::vector<std::uint32_t> target(static_cast<std::size_t>(target_width) * kHeight * scale,
                                        0xDEADBEEF);
      ScaleFrameToXrgb32(source, area, scale, reinterpret_cast<std::uint8_t*>(target.data()),
                         target_width * 4);
      for (int y = 0; y < kHeight * scale; ++y) {
        for (int x = 0; x < target_width; ++x) {
          // Each target pixel comes from the source pixel under it: at scale 3, x = 7 reads column
          // 2.
          const int fx = x / scale;
          const int fy = y / scale;
          const bool inside = fx >= area.Left && fx < area.Right && fy >= area.Top &&
                              fy < area.Bottom && x < kWidth * scale;
          ASSERT_EQ(target[static_cast<std::size_t>(y) * target_width + x],
                    inside ? pixel(fx, fy) : 0xDEADBEEF)
              << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace wf
