// A fixture for the screens: the headless platform with a record of every text drawn and on
// which surface, the screen bitmaps, and a new game's word lives.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "draw/screen_common.h"
#include "game/saving.h"
#include "tests/common/test_support.h"

namespace wf::test {

class TextRecordingPlatform : public HeadlessPlatform {
 public:
  struct DrawnText {
    std::string Text;
    const std::uint8_t* Surface = nullptr;
    int Height = 0;
  };
  std::vector<DrawnText> Drawn;

  void DrawText(const PixelSurface& target, int x, int y, std::string_view text,
                const FontSpec& spec, Pixel colour) override {
    Drawn.push_back({std::string(text), target.Pixels, spec.Height});
    HeadlessPlatform::DrawText(target, x, y, text, spec, colour);
  }
};

class ScreenTest : public HeadlessTest {
 protected:
  ScreenTest() {
    SetHost(&Host_);
    NewGame(CurrentGame_);
  }
  ~ScreenTest() override { Program_.reset(); }

  // The non-empty texts drawn on the bitmap, in order.
  std::vector<std::string> TextsOn(const OffscreenBitmap& bitmap) const {
    std::vector<std::string> texts;
    for (const auto& drawn : Host_.Drawn) {
      if (drawn.Surface == bitmap.Surface().Pixels && !drawn.Text.empty()) {
        texts.push_back(drawn.Text);
      }
    }
    return texts;
  }
  bool DrawnOn(const OffscreenBitmap& bitmap, std::string_view text) const {
    for (const std::string& drawn : TextsOn(bitmap)) {
      if (drawn == text) return true;
    }
    return false;
  }
  std::vector<std::string> SoundPaths() const {
    std::vector<std::string> paths;
    for (const auto& sound : Host_.Sounds()) paths.push_back(sound.Path);
    return paths;
  }
  void ClickAt(int x, int y) {
    Program_->TrackMouse(x, y);
    Program_->Click();
  }
  static Pixel Hovered(Pixel pixel) {
    return MakePixel(static_cast<std::uint8_t>((pixel.Red + 255) / 2), pixel.Green / 2,
                     pixel.Blue / 2);
  }

  TextRecordingPlatform Host_;
};

}  // namespace wf::test
