// The stage intro and the end screens.
#include "draw/simple_screens.h"

#include <memory>

#include "draw/screen_common.h"
#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

// Records each text call with its font and colour and draws nothing; Drawn and Colours grow
// together, so entry i of each describes the same call.
class TextLog : public HeadlessPlatform {
 public:
  std::vector<std::pair<std::string, FontSpec>> Drawn;
  std::vector<Pixel> Colours;
  void DrawText(const PixelSurface&, int, int, std::string_view text, const FontSpec& spec,
                Pixel colour) override {
    // A white close mark at height 18 is left out of both logs, so the lists hold only the
    // screen's own lines and stay index-aligned.
    if (SamePixel(colour, PixelWhite) && spec.Height == 18 && text == txt::kCloseButtonMark) {
      return;
    }
    Drawn.emplace_back(std::string(text), spec);
    Colours.push_back(colour);
  }
};

class SimpleScreens : public ::testing::Test {
 protected:
  // The host is set before the session is built so anything it draws reaches this log; the logs
  // are then emptied, so each test starts from nothing.
  SimpleScreens() {
    SetHost(&Platform_);
    Session_ = std::make_unique<ScreenSession>();
    Platform_.Drawn.clear();
    Platform_.Colours.clear();
  }
  // The session is torn down while the log is still the host, and only then is the host unset,
  // leaving no pointer to Platform_ once the fixture is gone.
  ~SimpleScreens() override {
    Session_.reset();
    SetHost(nullptr);
  }
  OffscreenBitmap& Main() { return Session_->MainBitmap; }
  // The texts drawn on MainBitmap (the glyph mask repeats each one; keep every other).
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    // With Drawn holding A, A, B, B the indices 0 and 2 give {A, B}; a lone last entry would still
    // be kept.
    for (std::size_t i = 0; i < Platform_.Drawn.size(); i += 2)
      lines.push_back(Platform_.Drawn[i].first);
    return lines;
  }
  TextLog Platform_;
  std::unique_ptr<ScreenSession> Session_;
};

TEST_F(SimpleScreens, StageIntroRestoresTheWindowSizeAndShowsTheStageTitle) {
  // Starting from 320 by 200 shows that the intro itself resizes the bitmap to 600 by 450.
  Main().SetSize(320, 200);
  // Stages 25 and 26 each have a title of their own; the log is emptied per stage so Lines sees
  // exactly one title.
  for (auto [stage, title] : {std::pair{25, txt::kStageFinal}, std::pair{26, txt::kStageAnother}}) {
    Platform_.Drawn.clear();
    DrawStageIntro(*Session_, stage);
    EXPECT_EQ(Main().Width(), 600);
    EXPECT_EQ(Main().Height(), 450);
    EXPECT_TRUE(SamePixel(Main().Pixels[0][0], PixelBlack));
    EXPECT_EQ(Lines(), std::vector<std::string>{std::string(title)});
    EXPECT_EQ(Platform_.Drawn[0].second.Height, 18);
    EXPECT_TRUE(Platform_.Drawn[0].second.Bold);
  }
}

TEST_F(SimpleScreens, DeadScreenTellsWhichSealsBroke) {
  // Stages 1 and 25 share the per-stage second line, while stage 26 gets the other one.
  for (auto [stage, second] :
       {std::pair{1, txt::kDeadLineStage}, std::pair{25, txt::kDeadLineStage},
        std::pair{26, txt::kDeadLineMany}}) {
    Platform_.Drawn.clear();
    Platform_.Colours.clear();
    DrawDeadScreen(*Session_, stage);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{std::string(txt::kDeadLine1), std::string(second)}))
        << stage;
    // The first line is drawn in the Mincho font, in a colour with full red and no green.
    EXPECT_EQ(Platform_.Drawn[0].second.Name, txt::kFontMincho);
    EXPECT_EQ(Platform_.Colours[0].Red, 255);
    EXPECT_EQ(Platform_.Colours[0].Green, 0);
  }
}

TEST_F(SimpleScreens, NightfallAndClearScreensKeepTheCurrentSize) {
  // Unlike the intro, these two screens leave the 320 by 200 size alone; (319,199) is that size's
  // last pixel, black after the clear screen.
  Main().SetSize(320, 200);
  DrawNightfallScreen(*Session_);
  EXPECT_EQ(Main().Width(), 320);
  EXPECT_EQ(Lines(), (std::vector<std::string>{std::string(txt::kNightfallLine1),
                                               std::string(txt::kNightfallLine2),
                                               std::string(txt::kNightfallLine3)}));
  Platform_.Drawn.clear();
  DrawStageClearScreen(*Session_);
  EXPECT_EQ(Lines(), (std::vector<std::string>{std::string(txt::kClearLine1),
                                               std::string(txt::kClearLine2)}));
  EXPECT_TRUE(SamePixel(Main().Pixels[199][319], PixelBlack));
}

TEST_F(SimpleScreens, ATitleWithoutPureRedOrYellowNeverChanges) {
  // Only exact red and exact yellow are swapped: a red of 254, a green of 254 or a blue of 1 is
  // enough to leave a pixel as it was.
  Main().Fill(MakePixel(254, 0, 0));
  Main().Pixels[3][3] = MakePixel(255, 254, 0);
  Main().Pixels[4][4] = MakePixel(255, 0, 1);
  TitleBlink(Main());
  EXPECT_TRUE(SamePixel(Main().Pixels[0][0], MakePixel(254, 0, 0)));
  EXPECT_TRUE(SamePixel(Main().Pixels[3][3], MakePixel(255, 254, 0)));
  EXPECT_TRUE(SamePixel(Main().Pixels[4][4], MakePixel(255, 0, 1)));
}

TEST_F(SimpleScreens, BlinkTurnsAWhollyRedPictureWhollyYellow) {
  // Every pixel position, including those at the seams of the block-wise pass.
  for (auto [width, height] : {std::pair{600, 450}, std::pair{11, 1}, std::pair{40, 3}}) {
    Main().SetSize(width, height);
    Main().Fill(PixelRed);
    TitleBlink(Main());
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // ASSERT stops at the first wrong pixel, so one fault does not report thousands of
        // failures.
        ASSERT_TRUE(SamePixel(Main().Pixels[y][x], PixelYellow))
            << width << "x" << height << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(SimpleScreens, BlinkSwapsExactlyThePureRedAndYellowPixelsOfAnyPicture) {
  // Pictures of many sizes, full of pure colours and their near neighbours, against the rule
  // applied pixel by pixel.
  const Pixel palette[] = {PixelRed,
                           PixelYellow,
                           MakePixel(255, 0, 1),
                           MakePixel(255, 1, 0),
                           MakePixel(254, 255, 0),
                           MakePixel(0, 255, 0),
                           MakePixel(255, 255, 255),
                           PixelBlack,
                           MakePixel(0, 0, 255)};
  std::uint32_t seed = 12345;
  // The comma expression first advances seed by a fixed linear step, then yields bits 16 to 30, a
  // value from 0 to 32767; the fixed start makes every run draw the same pictures.
  const auto next = [&] { return seed = seed * 1103515245 + 12345, (seed >> 16) & 0x7FFF; };
  for (auto [width, height] : {std::pair{600, 450}, std::pair{7, 5}, std::pair{33, 2},
                               std::pair{1, 1}, std::pair{97, 13}}) {
    Main().SetSize(width, height);
    std::vector<Pixel> original;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const Pixel pixel = palette[next() % std::size(palette)];
        Main().Pixels[y][x] = pixel;
        original.push_back(pixel);
      }
    }
    TitleBlink(Main());
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // original is row-major: at width 7, pixel (2,1) sits at 1*7+2 = 9.
        const Pixel before = original[static_cast<std::size_t>(y) * width + x];
        // The rule pixel by pixel: yellow becomes red, red becomes yellow, and every other colour
        // stays.
        const Pixel expected = SamePixel(before, PixelYellow) ? PixelRed
                               : SamePixel(before, PixelRed)  ? PixelYellow
                                                              : before;
        ASSERT_TRUE(SamePixel(Main().Pixels[y][x], expected))
            << width << "x" << height << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace wf::test
