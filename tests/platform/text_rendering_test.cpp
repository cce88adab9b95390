// Text through the real fonts: the screens' Japanese font names resolve to the IPA fonts, text
// is aliased, bold adds exactly one pixel, and the glyphs stay inside the box the smoothing pass
// estimates for them.
#include <set>

#include "platform/common/font_renderer.h"
#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

struct Canvas {
  Canvas(int w, int h) : Width(w), Height(h), Bytes(static_cast<std::size_t>(w) * h * 3, 0) {}
  PixelSurface Surface() { return {Bytes.data(), Width, Height, Width * 3}; }
  bool Ink(int x, int y) const {
    return Bytes[(static_cast<std::size_t>(y) * Width + x) * 3 + 2] != 0;
  }
  // Leftmost and rightmost inked columns, or -1 when nothing is inked.
  std::pair<int, int> InkColumns() const {
    int first = -1, last = -1;
    for (int x = 0; x < Width; ++x) {
      for (int y = 0; y < Height; ++y) {
        if (!Ink(x, y)) continue;
        if (first < 0) first = x;
        last = x;
      }
    }
    return {first, last};
  }
  int Width;
  int Height;
  std::vector<std::uint8_t> Bytes;
};

TEST(TextRendering, ScreenFontNamesResolveToTheIpaFonts) {
  EXPECT_NE(ResolveFontFile(txt::kFontGothic).find("gothic"), std::string::npos)
      << ResolveFontFile(txt::kFontGothic);
  EXPECT_NE(ResolveFontFile(txt::kFontMincho).find("mincho"), std::string::npos)
      << ResolveFontFile(txt::kFontMincho);
}

TEST(TextRendering, IsAliasedInTheGivenColour) {
  Canvas canvas(200, 40);
  RenderText(canvas.Surface(), 2, 2, Sj("単語abc"), {std::string(txt::kFontGothic), 20, true},
             Pixel{.Red = 255});
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < canvas.Bytes.size(); i += 3) {
    colours.insert(canvas.Bytes[i] | canvas.Bytes[i + 1] << 8 | canvas.Bytes[i + 2] << 16);
  }
  EXPECT_EQ(colours, (std::set<std::uint32_t>{0x000000, 0xFF0000}));
}

TEST(TextRendering, GothicIsFixedPitchAtTheCellHeight) {
  for (int height : {10, 14, 17, 18, 20, 22, 40, 80}) {
    const FontSpec font{std::string(txt::kFontGothic), height, false};
    EXPECT_EQ(MeasureText("a", font), (height + 1) / 2) << height;
    EXPECT_EQ(MeasureText("W", font), (height + 1) / 2) << height;
    EXPECT_EQ(MeasureText(Sj("語"), font), height) << height;
  }
}

TEST(TextRendering, BoldIsOnePixelWiderPerCharacter) {
  for (int height : {10, 14, 18, 20, 40}) {
    const std::string text = Sj("あいう");
    const FontSpec regular{std::string(txt::kFontGothic), height, false};
    const FontSpec bold{std::string(txt::kFontGothic), height, true};
    EXPECT_EQ(MeasureText(text, bold), MeasureText(text, regular) + 3) << height;
  }
}

// The smoothing pass estimates a half-width character as (h + 1) / 2 (+1 bold) pixels wide and
// a full-width one as twice that, plus one pixel; glyphs beyond that box would not be smoothed.
TEST(TextRendering, GothicGlyphsStayInsideTheEstimatedBox) {
  struct Case {
    const char* Text;
    int Height;
  };
  const Case cases[] = {{"Level：5", 10},   {"HP：3　既知：12", 18},
                        {"分からない", 40}, {"ステージを選択してください。", 18},
                        {"Config", 14},     {"[Stage Final]", 18},
                        {"＜", 80},         {"wxyzWMQ@", 17}};
  for (const Case& c : cases) {
    const std::string text = Sj(c.Text);
    Canvas canvas(1200, 120);
    const int x = 5;
    const int y = 5;
    RenderText(canvas.Surface(), x, y, text, {std::string(txt::kFontGothic), c.Height, true},
               {255, 255, 255});
    const int char_width = (c.Height + 1) / 2 + 1;
    const int right = x + static_cast<int>(text.size()) * char_width + 1;
    const auto [first, last] = canvas.InkColumns();
    ASSERT_GE(first, 0) << c.Text;
    EXPECT_GE(first, x - 1) << c.Text;
    EXPECT_LT(last, right) << c.Text << " at height " << c.Height;
    for (int column = 0; column < canvas.Width; ++column) {
      for (int row = 0; row < canvas.Height; ++row) {
        if (canvas.Ink(column, row)) {
          EXPECT_GE(row, y - 1) << c.Text;
          EXPECT_LT(row, y + c.Height + 2) << c.Text;
        }
      }
    }
  }
}

TEST(TextRendering, ClipsAtEveryEdgeOfTheTarget) {
  Canvas canvas(30, 12);
  // Partly outside on all four sides: nothing may be written outside the buffer (ASan would
  // catch it), and what is inside still gets ink.
  RenderText(canvas.Surface(), -8, -6, Sj("単語単語"), {std::string(txt::kFontGothic), 24, true},
             {255, 255, 255});
  EXPECT_GE(canvas.InkColumns().first, 0);
}

}  // namespace
}  // namespace wf::test
