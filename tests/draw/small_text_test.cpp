// Small bold text as the records screen and the battle's labels draw it, through the real fonts
// and the screens' text style (bold, smoothed): every counter of the regular glyph, the holes
// of "0", "8", "%", "e" and of dense kanji, stays open and pure background, while large bold
// text keeps its one-pixel widening and its smoothing.
#include <algorithm>
#include <vector>

#include "draw/offscreen_bitmap.h"
#include "draw/screen_common.h"
#include "platform/common/cp932_decoder.h"
#include "platform/common/font_renderer.h"
#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 40;

// Per pixel the enclosed background area it belongs to, numbered from 1; 0 for ink and for
// background that a path of background pixels (steps up, down, left and right) joins to the
// edge of the picture. The enclosed areas are the counters of the glyphs.
std::vector<int> Counters(const std::vector<bool>& ink) {
  std::vector<int> area(ink.size(), 0);
  std::vector<bool> seen(ink.size(), false);
  const auto fill = [&](int start, int label) {
    std::vector<int> stack{start};
    seen[static_cast<std::size_t>(start)] = true;
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      area[static_cast<std::size_t>(at)] = label;
      const int x = at % kWidth;
      const int y = at / kWidth;
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& [nx, ny] : next) {
        if (nx < 0 || ny < 0 || nx >= kWidth || ny >= kHeight) continue;
        const auto n = static_cast<std::size_t>(ny * kWidth + nx);
        if (ink[n] || seen[n]) continue;
        seen[n] = true;
        stack.push_back(static_cast<int>(n));
      }
    }
  };
  fill(0, 0);  // the corner is always background
  int label = 0;
  for (int at = 0; at < kWidth * kHeight; ++at) {
    if (!ink[static_cast<std::size_t>(at)] && !seen[static_cast<std::size_t>(at)]) {
      fill(at, ++label);
    }
  }
  return area;
}

// The text in the screens' style at height: black, bold and smoothed on white. Every pixel
// that is not pure white counts as ink.
std::vector<bool> ScreenText(std::string_view text, int height) {
  OffscreenBitmap bitmap;
  bitmap.SetSize(kWidth, kHeight);
  bitmap.Fill(PixelWhite);
  SetTextFont(bitmap, txt::kFontGothic, height, PixelBlack);
  bitmap.DrawText(8, 8, text);
  std::vector<bool> ink;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) ink.push_back(!SamePixel(bitmap.Pixels[y][x], PixelWhite));
  }
  return ink;
}

// The plain regular glyphs of the font at height, each where the bold text places it.
std::vector<bool> RegularText(std::string_view text, int height) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kWidth) * kHeight * 3, 0);
  const FontSpec bold{std::string(txt::kFontGothic), height, true};
  for (std::size_t at = 0; at < text.size();) {
    const auto bytes_of_character = static_cast<std::size_t>(DecodeCp932At(text, at).Bytes);
    RenderText({bytes.data(), kWidth, kHeight, kWidth * 3},
               8 + MeasureText(text.substr(0, at), bold), 8, text.substr(at, bytes_of_character),
               {std::string(txt::kFontGothic), height, false}, {255, 255, 255});
    at += bytes_of_character;
  }
  std::vector<bool> ink;
  for (std::size_t at = 0; at < bytes.size(); at += 3) ink.push_back(bytes[at] != 0);
  return ink;
}

class SmallText : public HeadlessTest {};

TEST_F(SmallText, BoldKeepsEveryCounterOfTheRegularGlyphsOpen) {
  struct Case {
    const char* Text;
    int Height;
    int LeastCounters;  // what the regular glyphs must have, so that the check means something
  };
  const Case cases[] = {
      {"0", 12, 1},       {"8", 12, 2},        {"%", 12, 2},     {"10", 12, 1},
      {"80 100%", 12, 6}, {"LP10", 12, 2},     {"購", 12, 3},    {"動", 12, 2},
      {"級", 12, 1},      {"Level：1", 10, 2}, {"LP：3", 10, 1}, {"0 8 %", 10, 4},
  };
  for (const Case& c : cases) {
    const std::string text = Sj(c.Text);
    const std::vector<int> regular = Counters(RegularText(text, c.Height));
    const std::vector<bool> screen_ink = ScreenText(text, c.Height);
    const std::vector<int> screen = Counters(screen_ink);
    const int regular_counters = *std::max_element(regular.begin(), regular.end());
    EXPECT_GE(regular_counters, c.LeastCounters) << c.Text << " at " << c.Height;
    // Each counter of the regular glyphs keeps pure background pixels that stay enclosed.
    for (int counter = 1; counter <= regular_counters; ++counter) {
      bool open = false;
      for (std::size_t at = 0; at < regular.size(); ++at) {
        open = open || (regular[at] == counter && !screen_ink[at] && screen[at] != 0);
      }
      EXPECT_TRUE(open) << c.Text << " at " << c.Height << ": counter " << counter
                        << " is filled or greyed";
    }
  }
}

TEST_F(SmallText, LargeBoldTextIsStillWidenedAndSmoothed) {
  for (const int height : {14, 18}) {
    const std::string text = Sj("0");
    const std::vector<bool> screen = ScreenText(text, height);
    const std::vector<bool> regular = RegularText(text, height);
    int screen_ink = 0;
    int regular_ink = 0;
    for (std::size_t at = 0; at < screen.size(); ++at) {
      screen_ink += screen[at];
      regular_ink += regular[at];
    }
    // Every row of ink gains a pixel at each stroke's right, and smoothing greys the edges.
    EXPECT_GT(screen_ink, regular_ink * 3 / 2) << height;
  }
}

}  // namespace
}  // namespace wf::test
