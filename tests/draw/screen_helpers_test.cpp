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
    int X, Y;
    std::string Text;
    int Height;
  };
  std::vector<Drawn> Drawn;
  void DrawText(const PixelSurface&, int x, int y, std::string_view text, const FontSpec& spec,
                Pixel colour) override {
    // A white colour marks the mask pass. Because of this, a text drawn in white on a bitmap is
    // never recorded either.
    const bool on_mask = SamePixel(colour, PixelWhite);
    // Empty texts are not recorded, which lets the centred-lines test count only the lines that
    // draw.
    if (!text.empty() && !on_mask) Drawn.push_back({x, y, std::string(text), spec.Height});
  }
};

class ScreenHelpers : public ::testing::Test {
 protected:
  // The comma operator sets the host before the session is built, because the session's
  // constructor already draws text, namely the close mark recorded below.
  ScreenHelpers()
      : OwnedSession_((SetHost(&Platform_), std::make_unique<ScreenSession>())),
        Session_(*OwnedSession_) {}
  ~ScreenHelpers() override {
    // The session is destroyed while the host is still set; only then is the host removed.
    OwnedSession_.reset();
    SetHost(nullptr);
  }
  TextRecorder Platform_;
  std::unique_ptr<ScreenSession> OwnedSession_;
  ScreenSession& Session_;
};

TEST_F(ScreenHelpers, TheSessionLaysOutTheRows) {
  EXPECT_EQ(Session_.MainBitmap.Width(), 600);
  EXPECT_EQ(Session_.MainBitmap.Height(), 450);
  EXPECT_EQ(Session_.CloseButtonBitmap.Width(), 20);
  const Rect first = Session_.RowRects[1];
  const Rect last = Session_.RowRects[8];
  // Rows are 25 tall with a pitch of 35: row 1 starts at 55, row 8 at 55 + 7 * 35 = 300 and row 9
  // at 335.
  EXPECT_EQ(std::make_tuple(first.Left, first.Top, first.Right, first.Bottom),
            std::make_tuple(0, 55, 600, 80));
  EXPECT_EQ(std::make_tuple(last.Top, last.Bottom), std::make_tuple(300, 325));
  EXPECT_EQ(Session_.RowRects[9].Top, 335);
  EXPECT_EQ(Session_.RowRects[9].Right, 590);
  // The close button: a gradient with "×" drawn at (1, 2).
  EXPECT_EQ(Session_.CloseButtonBitmap.Pixels[0][0].Red, 221);
  EXPECT_EQ(Session_.CloseButtonBitmap.Pixels[19][0].Red, 201);
  // Building the session draws exactly one text.
  ASSERT_EQ(Platform_.Drawn.size(), 1u);
  EXPECT_EQ(Platform_.Drawn.back().Text, txt::kCloseButtonMark);
  EXPECT_EQ(Platform_.Drawn.back().X, 1);
  EXPECT_EQ(Platform_.Drawn.back().Y, 2);
}

TEST_F(ScreenHelpers, TintsChangeTheRightPixelsByTheRightAmount) {
  Session_.MainBitmap.Fill(PixelWhite);
  Session_.MainBitmap.Pixels[5][5] = PixelBlack;
  Session_.MainBitmap.Pixels[5][6] = MakePixel(100, 50, 201);
  const Rect area{5, 5, 7, 6};
  Session_.MouseX = 0;
  Session_.MouseY = 0;
  // The area covers pixels (5, 5) and (6, 5). With the mouse outside it, HighlightHovered changes
  // nothing.
  HighlightHovered(Session_, area);
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[5][5], PixelBlack)) << "not hovered: unchanged";
  Session_.MouseX = 6;
  Session_.MouseY = 5;
  HighlightHovered(Session_, area);
  // Red goes to (r + 255) / 2 and green and blue are halved. For example, (100, 50, 201) becomes
  // (355 / 2, 25, 100), which is (177, 25, 100).
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[5][5], MakePixel(127, 0, 0)));
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[5][6], MakePixel(177, 25, 100)));
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[5][7], PixelWhite)) << "right edge excluded";

  Session_.MainBitmap.Fill(PixelWhite);
  Session_.MainBitmap.Pixels[1][1] = PixelBlack;
  PaleOut(Session_.MainBitmap, {0, 0, 3, 3});
  // Paling goes halfway to white, rounding up: (0 + 256) / 2 = 128, while white stays at 255.
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[1][1], MakePixel(128, 128, 128)));
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[0][0], PixelWhite));
  TintGreen(Session_.MainBitmap, {0, 0, 3, 3});
  // The green tint turns 128 into red and blue 64 and green (128 + 255) / 2 = 191. The white pixel
  // at (2, 2), inside the rect, stays white.
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[1][1], MakePixel(64, 191, 64)));
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[2][2], PixelWhite));

  Session_.MainBitmap.Fill(PixelWhite);
  Session_.MouseX = 10;
  Session_.MouseY = 10;
  HighlightHovered(Session_, {0, 0, 20, 20});
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[0][0], MakePixel(255, 127, 127)));
}

TEST_F(ScreenHelpers, TheHoverTintOfEveryByteValueAndRunLengthMatchesThePerPixelRule) {
  // Runs of 1..40 pixels from every start column 0..7 cover the eight-pixel steps and the
  // pixels after them; every byte value appears in every channel.
  for (int start = 0; start < 8; ++start) {
    for (int length = 1; length <= 40; ++length) {
      for (int x = 0; x < 600; ++x) {
        // The factor 37 is odd, so every 256 consecutive columns cover every byte value. Green and
        // blue are shifted by 85 and 170 and wrap in std::uint8_t.
        const auto v = static_cast<std::uint8_t>(x * 37 + start * 11 + length);
        Session_.MainBitmap.Pixels[3][x] =
            MakePixel(v, static_cast<std::uint8_t>(v + 85), static_cast<std::uint8_t>(v + 170));
      }
      std::vector<Pixel> before(Session_.MainBitmap.Pixels[3], Session_.MainBitmap.Pixels[3] + 600);
      // The mouse sits on the run's first pixel, so the whole run counts as hovered.
      Session_.MouseX = start;
      Session_.MouseY = 3;
      HighlightHovered(Session_, {start, 3, start + length, 4});
      for (int x = 0; x < 600; ++x) {
        const Pixel p = before[static_cast<std::size_t>(x)];
        const bool inside = x >= start && x < start + length;
        // Channels are promoted to int before adding 255, so the expected red cannot overflow.
        // Pixels outside the run must keep their old value.
        const Pixel expected = inside ? MakePixel(static_cast<std::uint8_t>((p.Red + 255) / 2),
                                                  p.Green / 2, p.Blue / 2)
                                      : p;
        ASSERT_TRUE(SamePixel(Session_.MainBitmap.Pixels[3][x], expected))
            << "start " << start << " length " << length << " x " << x;
      }
    }
  }
}

TEST_F(ScreenHelpers, GradientRunsFromLightToDarkGrey) {
  struct Case {
    int Height, TopValue, BottomValue;
  };
  // In every case the bottom row is 20 below the top row; the expected values for each height are
  // listed per case.
  const Case cases[] = {
      {20, 221, 201}, {21, 221, 201}, {22, 220, 200}, {50, 220, 200}, {2, 240, 220}};
  for (const Case& c : cases) {
    OffscreenBitmap bitmap;
    bitmap.SetSize(3, 60);
    FillGradient(bitmap, {1, 5, 2, 5 + c.Height});
    EXPECT_EQ(bitmap.Pixels[5][1].Red, c.TopValue) << c.Height;
    // The last filled row is 4 + Height. The row below it and the column left of the rect must
    // stay white.
    EXPECT_EQ(bitmap.Pixels[4 + c.Height][1].Green, c.BottomValue) << c.Height;
    EXPECT_TRUE(SamePixel(bitmap.Pixels[5][0], PixelWhite));
    EXPECT_TRUE(SamePixel(bitmap.Pixels[5 + c.Height][1], PixelWhite));
  }
}

TEST_F(ScreenHelpers, CenteredLinesFormABlockAroundTheCentre) {
  OffscreenBitmap bitmap;
  bitmap.SetSize(600, 450);
  SetTextFont(bitmap, txt::kFontGothic, 18, PixelBlack);
  Platform_.Drawn.clear();
  DrawCenteredLines(bitmap, {0, 0, 600, 450}, {"a", ""});
  ASSERT_EQ(Platform_.Drawn.size(), 1u) << "an empty line takes its place but draws nothing";
  // pitch 20: the first line's top lies one pitch above the vertical centre.
  EXPECT_EQ(Platform_.Drawn[0].Y, 225 - 20);
  EXPECT_EQ(Platform_.Drawn[0].X, (600 - 10) / 2);

  Platform_.Drawn.clear();
  const std::string full = Sj("決定");
  DrawCenteredLines(bitmap, DecideButtonRect, {full, "Config", full});
  ASSERT_EQ(Platform_.Drawn.size(), 3u);
  // The headless widths are 40 for the full-width text and 60 for "Config". Three lines make a
  // block 60 tall, which is taller than the 50-high button, so the first top is 370 - 5 = 365 and
  // the third is 40 lower.
  EXPECT_EQ(Platform_.Drawn[0].X, 430 + (140 - 40) / 2);
  EXPECT_EQ(Platform_.Drawn[1].X, 430 + (140 - 60) / 2);
  EXPECT_EQ(Platform_.Drawn[0].Y, 370 + (50 - 60) / 2);
  EXPECT_EQ(Platform_.Drawn[2].Y, 370 + (50 - 60) / 2 + 40);
}

TEST_F(ScreenHelpers, StageTitlesAndNumbers) {
  struct Case {
    int Stage;
    const char* Title;
    const char* Number;  // nullptr: no thumbnail number
  };
  // Stage 25 is titled Final and stage 26 Another. Stage 26 has no thumbnail number, so
  // StageNumberText throws for it, and StageTitle throws for 27.
  const Case cases[] = {{1, "[Stage 1]", "01"},          {3, "[Stage 3]", "03"},
                        {9, "[Stage 9]", "09"},          {12, "[Stage 12]", "12"},
                        {24, "[Stage 24]", "24"},        {25, "[Stage Final]", "25"},
                        {26, "[Stage Another]", nullptr}};
  for (const Case& c : cases) {
    EXPECT_EQ(StageTitle(c.Stage), c.Title);
    if (c.Number != nullptr) {
      EXPECT_EQ(StageNumberText(c.Stage), c.Number);
    } else {
      EXPECT_THROW(StageNumberText(c.Stage), AssertionError);
    }
  }
  EXPECT_THROW(StageTitle(27), AssertionError);
}

TEST_F(ScreenHelpers, PicturesKeepTheirOwnSize) {
  TempWorkDir dir;
  WriteBmp("p.bmp", 3, 2, std::vector<std::uint8_t>(18, 77));
  Session_.MainBitmap.Fill(PixelWhite);
  // The 3×2 picture is drawn at ThumbnailRect's top-left corner, (150, 100), at its own size. The
  // pixels just below it and just right of it stay white.
  DrawPictureAt(Session_.MainBitmap, "p.bmp", ThumbnailRect);
  EXPECT_EQ(Session_.MainBitmap.Pixels[100][150].Red, 77);
  EXPECT_EQ(Session_.MainBitmap.Pixels[101][152].Red, 77);
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[102][150], PixelWhite));
  EXPECT_TRUE(SamePixel(Session_.MainBitmap.Pixels[100][153], PixelWhite));
}

TEST_F(ScreenHelpers, MouseInRectIncludesTheLeftAndTopEdgesOnly) {
  const Rect rect{10, 20, 30, 40};
  struct Case {
    int X, Y;
    bool Inside;
  };
  // Rects are half-open: Left and Top are inside, while Right, Bottom and any point one short of
  // Left or Top are outside.
  const Case cases[] = {{10, 20, true}, {29, 39, true},  {30, 20, false}, {10, 40, false},
                        {9, 25, false}, {15, 19, false}, {29, 40, false}, {30, 39, false}};
  for (const Case& c : cases) {
    Session_.MouseX = c.X;
    Session_.MouseY = c.Y;
    EXPECT_EQ(MouseInRect(Session_, rect), c.Inside) << c.X << "," << c.Y;
  }
}

}  // namespace
}  // namespace wf::test
