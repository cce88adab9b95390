// The shared screen helpers: tints, gradient, centred lines, stage titles, pictures.
#include <memory>
#include <tuple>

#include "draw/screen_common.h"
#include "support/assertion.h"
#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

// Records where text is drawn instead of drawing it. With smoothing on, every text is drawn
// twice (on the bitmap, then on its glyph mask); only the first is kept.
class TextRecorder : public HeadlessPlatform {
 public:
  struct Drawn {
    int x, y;
    std::string text;
    int height;
  };
  std::vector<Drawn> drawn;
  void DrawText(const PixelSurface&, int x, int y, std::string_view text, const FontSpec& spec,
                Pixel colour) override {
    const bool on_mask = SamePixel(colour, PixelWhite);
    if (!text.empty() && !on_mask) drawn.push_back({x, y, std::string(text), spec.height});
  }
};

class ScreenHelpers : public ::testing::Test {
 protected:
  ScreenHelpers()
      : owned_session_((SetHost(&platform_), std::make_unique<ScreenSession>())),
        session_(*owned_session_) {}
  ~ScreenHelpers() override {
    owned_session_.reset();
    SetHost(nullptr);
  }
  TextRecorder platform_;
  std::unique_ptr<ScreenSession> owned_session_;
  ScreenSession& session_;
};

TEST_F(ScreenHelpers, TheSessionLaysOutTheRows) {
  EXPECT_EQ(session_.MainBitmap.Width(), 600);
  EXPECT_EQ(session_.MainBitmap.Height(), 450);
  EXPECT_EQ(session_.CloseButtonBitmap.Width(), 20);
  const Rect first = session_.RowRects[1];
  const Rect last = session_.RowRects[8];
  EXPECT_EQ(std::make_tuple(first.Left, first.Top, first.Right, first.Bottom),
            std::make_tuple(0, 55, 600, 80));
  EXPECT_EQ(std::make_tuple(last.Top, last.Bottom), std::make_tuple(300, 325));
  EXPECT_EQ(session_.RowRects[9].Top, 335);
  EXPECT_EQ(session_.RowRects[9].Right, 590);
  // The close button: a gradient with "×" drawn at (1, 2).
  EXPECT_EQ(session_.CloseButtonBitmap.Pixels[0][0].Red, 221);
  EXPECT_EQ(session_.CloseButtonBitmap.Pixels[19][0].Red, 201);
  ASSERT_EQ(platform_.drawn.size(), 1u);
  EXPECT_EQ(platform_.drawn.back().text, txt::kCloseButtonMark);
  EXPECT_EQ(platform_.drawn.back().x, 1);
  EXPECT_EQ(platform_.drawn.back().y, 2);
}

TEST_F(ScreenHelpers, TintsChangeTheRightPixelsByTheRightAmount) {
  session_.MainBitmap.Fill(PixelWhite);
  session_.MainBitmap.Pixels[5][5] = PixelBlack;
  session_.MainBitmap.Pixels[5][6] = MakePixel(100, 50, 201);
  const Rect area{5, 5, 7, 6};
  session_.MouseX = 0;
  session_.MouseY = 0;
  HighlightHovered(session_, area);
  EXPECT_TRUE(SamePixel(session_.MainBitmap.Pixels[5][5], PixelBlack)) << "not hovered: unchanged";
  session_.MouseX = 6;
  session_.MouseY = 5;
  HighlightHovered(session_, area);
  EXPECT_TRUE(SamePixel(session_.MainBitmap.Pixels[5][5], MakePixel(127, 0, 0)));
  EXPECT_TRUE(SamePixel(session_.MainBitmap.Pixels[5][6], MakePixel(177, 25, 100)));
  EXPECT_TRUE(SamePixel(session_.MainBitmap.Pixels[5][7], PixelWhite)) << "right edge excluded";

  session_.MainBitmap.Fill(PixelWhite);
  session_.MainBitmap.Pixels[1][1] = PixelBlack;
  PaleOut(session_.MainBitmap, {0, 0, 3, 3});
  EXPECT_TRUE(SamePixel(session_.MainBitmap.Pixels[1][1], MakePixel(128, 128, 128)));
  EXPECT_TRUE(SamePixel(session_.MainBitmap.Pixels[0][0], PixelWhite));
  TintGreen(session_.MainBitmap, {0, 0, 3, 3});
  EXPECT_TRUE(SamePixel(session_.MainBitmap.Pixels[1][1], MakePixel(64, 191, 64)));
  EXPECT_TRUE(SamePixel(session_.MainBitmap.Pixels[2][2], PixelWhite));

  session_.MainBitmap.Fill(PixelWhite);
  session_.MouseX = 10;
  session_.MouseY = 10;
  HighlightHovered(session_, {0, 0, 20, 20});
  EXPECT_TRUE(SamePixel(session_.MainBitmap.Pixels[0][0], MakePixel(255, 127, 127)));
}

TEST_F(ScreenHelpers, TheHoverTintOfEveryByteValueAndRunLengthMatchesThePerPixelRule) {
  // Runs of 1..40 pixels from every start column 0..7 cover the eight-pixel steps and the
  // pixels after them; every byte value appears in every channel.
  for (int start = 0; start < 8; ++start) {
    for (int length = 1; length <= 40; ++length) {
      for (int x = 0; x < 600; ++x) {
        const auto v = static_cast<std::uint8_t>(x * 37 + start * 11 + length);
        session_.MainBitmap.Pixels[3][x] =
            MakePixel(v, static_cast<std::uint8_t>(v + 85), static_cast<std::uint8_t>(v + 170));
      }
      std::vector<Pixel> before(session_.MainBitmap.Pixels[3], session_.MainBitmap.Pixels[3] + 600);
      session_.MouseX = start;
      session_.MouseY = 3;
      HighlightHovered(session_, {start, 3, start + length, 4});
      for (int x = 0; x < 600; ++x) {
        const Pixel p = before[static_cast<std::size_t>(x)];
        const bool inside = x >= start && x < start + length;
        const Pixel expected = inside ? MakePixel(static_cast<std::uint8_t>((p.Red + 255) / 2),
                                                  p.Green / 2, p.Blue / 2)
                                      : p;
        ASSERT_TRUE(SamePixel(session_.MainBitmap.Pixels[3][x], expected))
            << "start " << start << " length " << length << " x " << x;
      }
    }
  }
}

TEST_F(ScreenHelpers, GradientRunsFromLightToDarkGrey) {
  struct Case {
    int height, top_value, bottom_value;
  };
  const Case cases[] = {
      {20, 221, 201}, {21, 221, 201}, {22, 220, 200}, {50, 220, 200}, {2, 240, 220}};
  for (const Case& c : cases) {
    OffscreenBitmap bitmap;
    bitmap.SetSize(3, 60);
    FillGradient(bitmap, {1, 5, 2, 5 + c.height});
    EXPECT_EQ(bitmap.Pixels[5][1].Red, c.top_value) << c.height;
    EXPECT_EQ(bitmap.Pixels[4 + c.height][1].Green, c.bottom_value) << c.height;
    EXPECT_TRUE(SamePixel(bitmap.Pixels[5][0], PixelWhite));
    EXPECT_TRUE(SamePixel(bitmap.Pixels[5 + c.height][1], PixelWhite));
  }
}

TEST_F(ScreenHelpers, CenteredLinesFormABlockAroundTheCentre) {
  OffscreenBitmap bitmap;
  bitmap.SetSize(600, 450);
  SetTextFont(bitmap, txt::kFontGothic, 18, PixelBlack);
  platform_.drawn.clear();
  DrawCenteredLines(bitmap, {0, 0, 600, 450}, {"a", ""});
  ASSERT_EQ(platform_.drawn.size(), 1u) << "an empty line takes its place but draws nothing";
  // pitch 20: the first line's top lies one pitch above the vertical centre.
  EXPECT_EQ(platform_.drawn[0].y, 225 - 20);
  EXPECT_EQ(platform_.drawn[0].x, (600 - 10) / 2);

  platform_.drawn.clear();
  const std::string full = Sj("決定");
  DrawCenteredLines(bitmap, DecideButtonRect, {full, "Config", full});
  ASSERT_EQ(platform_.drawn.size(), 3u);
  EXPECT_EQ(platform_.drawn[0].x, 430 + (140 - 40) / 2);
  EXPECT_EQ(platform_.drawn[1].x, 430 + (140 - 60) / 2);
  EXPECT_EQ(platform_.drawn[0].y, 370 + (50 - 60) / 2);
  EXPECT_EQ(platform_.drawn[2].y, 370 + (50 - 60) / 2 + 40);
}

TEST_F(ScreenHelpers, StageTitlesAndNumbers) {
  struct Case {
    int stage;
    const char* title;
    const char* number;  // nullptr: no thumbnail number
  };
  const Case cases[] = {{1, "[Stage 1]", "01"},          {3, "[Stage 3]", "03"},
                        {9, "[Stage 9]", "09"},          {12, "[Stage 12]", "12"},
                        {24, "[Stage 24]", "24"},        {25, "[Stage Final]", "25"},
                        {26, "[Stage Another]", nullptr}};
  for (const Case& c : cases) {
    EXPECT_EQ(StageTitle(c.stage), c.title);
    if (c.number != nullptr) {
      EXPECT_EQ(StageNumberText(c.stage), c.number);
    } else {
      EXPECT_THROW(StageNumberText(c.stage), AssertionError);
    }
  }
  EXPECT_THROW(StageTitle(27), AssertionError);
}

TEST_F(ScreenHelpers, PicturesKeepTheirOwnSize) {
  TempWorkDir dir;
  WriteBmp("p.bmp", 3, 2, std::vector<std::uint8_t>(18, 77));
  session_.MainBitmap.Fill(PixelWhite);
  DrawPictureAt(session_.MainBitmap, "p.bmp", ThumbnailRect);
  EXPECT_EQ(session_.MainBitmap.Pixels[100][150].Red, 77);
  EXPECT_EQ(session_.MainBitmap.Pixels[101][152].Red, 77);
  EXPECT_TRUE(SamePixel(session_.MainBitmap.Pixels[102][150], PixelWhite));
  EXPECT_TRUE(SamePixel(session_.MainBitmap.Pixels[100][153], PixelWhite));
}

TEST_F(ScreenHelpers, MouseInRectIncludesTheLeftAndTopEdgesOnly) {
  const Rect rect{10, 20, 30, 40};
  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {{10, 20, true}, {29, 39, true},  {30, 20, false}, {10, 40, false},
                        {9, 25, false}, {15, 19, false}, {29, 40, false}, {30, 39, false}};
  for (const Case& c : cases) {
    session_.MouseX = c.x;
    session_.MouseY = c.y;
    EXPECT_EQ(MouseInRect(session_, rect), c.inside) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace wf::test
