// The stage intro and the end screens.
#include "draw/simple_screens.h"
#include "draw/screen_common.h"
#include "game/game_data.h"
#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

class TextLog : public HeadlessPlatform {
 public:
  std::vector<std::pair<std::string, FontSpec>> drawn;
  std::vector<Rgb> colours;
  void DrawText(const PixelSurface&, int, int, std::string_view text, const FontSpec& spec,
                Rgb colour) override {
    if (colour.red == 255 && colour.green == 255 && colour.blue == 255 && spec.height == 18 &&
        text == txt::kCloseButtonMark) {
      return;
    }
    drawn.emplace_back(std::string(text), spec);
    colours.push_back(colour);
  }
};

class SimpleScreens : public ::testing::Test {
 protected:
  SimpleScreens() {
    SetHost(&platform_);
    CurrentGame = GameData{};
    InitScreens();
    platform_.drawn.clear();
    platform_.colours.clear();
  }
  ~SimpleScreens() override {
    FreeScreens();
    SetHost(nullptr);
  }
  // The texts drawn on MainBitmap (the glyph mask repeats each one; keep every other).
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < platform_.drawn.size(); i += 2)
      lines.push_back(platform_.drawn[i].first);
    return lines;
  }
  TextLog platform_;
};

TEST_F(SimpleScreens, StageIntroRestoresTheWindowSizeAndShowsTheStageTitle) {
  MainBitmap->SetSize(320, 200);
  for (auto [stage, title] : {std::pair{25, txt::kStageFinal}, std::pair{26, txt::kStageAnother}}) {
    platform_.drawn.clear();
    CurrentGame.Stage = static_cast<std::uint8_t>(stage);
    DrawStageIntro();
    EXPECT_EQ(MainBitmap->Width(), 600);
    EXPECT_EQ(MainBitmap->Height(), 450);
    EXPECT_TRUE(SamePixel(MainBitmap->Pixels[0][0], PixelBlack));
    EXPECT_EQ(Lines(), std::vector<std::string>{std::string(title)});
    EXPECT_EQ(platform_.drawn[0].second.height, 18);
    EXPECT_TRUE(platform_.drawn[0].second.bold);
  }
}

TEST_F(SimpleScreens, DeadScreenTellsWhichSealsBroke) {
  for (auto [stage, second] :
       {std::pair{1, txt::kDeadLineStage}, std::pair{25, txt::kDeadLineStage},
        std::pair{26, txt::kDeadLineMany}}) {
    platform_.drawn.clear();
    platform_.colours.clear();
    CurrentGame.Stage = static_cast<std::uint8_t>(stage);
    DrawDeadScreen();
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{std::string(txt::kDeadLine1), std::string(second)}))
        << stage;
    EXPECT_EQ(platform_.drawn[0].second.name, txt::kFontMincho);
    EXPECT_EQ(platform_.colours[0].red, 255);
    EXPECT_EQ(platform_.colours[0].green, 0);
  }
}

TEST_F(SimpleScreens, NightfallAndClearScreensKeepTheCurrentSize) {
  MainBitmap->SetSize(320, 200);
  DrawNightfallScreen();
  EXPECT_EQ(MainBitmap->Width(), 320);
  EXPECT_EQ(Lines(), (std::vector<std::string>{std::string(txt::kNightfallLine1),
                                               std::string(txt::kNightfallLine2),
                                               std::string(txt::kNightfallLine3)}));
  platform_.drawn.clear();
  DrawStageClearScreen();
  EXPECT_EQ(Lines(), (std::vector<std::string>{std::string(txt::kClearLine1),
                                               std::string(txt::kClearLine2)}));
  EXPECT_TRUE(SamePixel(MainBitmap->Pixels[199][319], PixelBlack));
}

TEST_F(SimpleScreens, ATitleWithoutPureRedOrYellowNeverChanges) {
  MainBitmap->Fill(MakePixel(254, 0, 0));
  MainBitmap->Pixels[3][3] = MakePixel(255, 254, 0);
  MainBitmap->Pixels[4][4] = MakePixel(255, 0, 1);
  TitleBlink();
  EXPECT_TRUE(SamePixel(MainBitmap->Pixels[0][0], MakePixel(254, 0, 0)));
  EXPECT_TRUE(SamePixel(MainBitmap->Pixels[3][3], MakePixel(255, 254, 0)));
  EXPECT_TRUE(SamePixel(MainBitmap->Pixels[4][4], MakePixel(255, 0, 1)));
}

TEST_F(SimpleScreens, BlinkTurnsAWhollyRedPictureWhollyYellow) {
  // Every pixel position, including those at the seams of the block-wise pass.
  for (auto [width, height] : {std::pair{600, 450}, std::pair{11, 1}, std::pair{40, 3}}) {
    MainBitmap->SetSize(width, height);
    MainBitmap->Fill(PixelRed);
    TitleBlink();
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        ASSERT_TRUE(SamePixel(MainBitmap->Pixels[y][x], PixelYellow))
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
  const auto next = [&] { return seed = seed * 1103515245 + 12345, (seed >> 16) & 0x7FFF; };
  for (auto [width, height] : {std::pair{600, 450}, std::pair{7, 5}, std::pair{33, 2},
                               std::pair{1, 1}, std::pair{97, 13}}) {
    MainBitmap->SetSize(width, height);
    std::vector<Pixel> original;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const Pixel pixel = palette[next() % std::size(palette)];
        MainBitmap->Pixels[y][x] = pixel;
        original.push_back(pixel);
      }
    }
    TitleBlink();
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const Pixel before = original[static_cast<std::size_t>(y) * width + x];
        const Pixel expected = SamePixel(before, PixelYellow) ? PixelRed
                               : SamePixel(before, PixelRed)  ? PixelYellow
                                                              : before;
        ASSERT_TRUE(SamePixel(MainBitmap->Pixels[y][x], expected))
            << width << "x" << height << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace wf::test
