// Keyboard play in the real game under Xvfb, with key presses through XTEST: from the title
// through the range settings and the stage select to a question and its answer by keys alone,
// and a held key acting once however long the server repeats it.
// gtest before Xlib: Xlib's macros (None, Bool) would break gtest's headers.
#include "tests/common/synthetic_words.h"
#include "tests/common/test_support.h"
// clang-format off
#include "tests/window/x_session.h"
// clang-format on

#include <chrono>
#include <thread>

namespace wf::test {
namespace {

using namespace std::chrono_literals;

// Colours the screens show at fixed points.
constexpr std::uint32_t kPaledColumnTop = 0xEEEEEE;  // a level outside the range
constexpr std::uint32_t kColumnTop = 0xDCDCDC;       // a level inside the range
constexpr std::uint32_t kDontKnowButton = 0xDADADA;  // "分からない", 5 pixels below its top

class KeyGame {
 public:
  KeyGame() {
    WriteBmp(RunDir_.Path() / "dat" / "title.bmp", 600, 450,
             std::vector<std::uint8_t>(600 * 450 * 3, 90));
    WriteBytes(RunDir_.Path() / HostPath(txt::kMergedFilePath), MergedFileText(SyntheticWords()));
    Game_ = std::make_unique<GameProcess>(
        WORDFELL_BINARY, RunDir_.Path(), Server_.Name(),
        std::vector<std::string>{"SDL_AUDIODRIVER=dummy", "WORDFELL_SCALE=1",
                                 "XDG_CONFIG_HOME=" + (RunDir_.Path() / "config").string()});
    Window_ = FindWindowOfProcess(Server_.Connection(), Game_->Pid(), 15s);
  }

  bool Ready() const { return Server_.Ready() && Window_.has_value(); }
  // Keys go to the window under the pointer; it rests in a corner that nothing reacts to.
  bool PointAtQuietCorner() {
    return Xdotool(Server_.Name(), "mousemove --window " + std::to_string(*Window_) + " 599 449");
  }
  bool Key(const std::string& name) { return Xdotool(Server_.Name(), "key " + name); }
  bool Shows(int x, int y, std::uint32_t rgb) {
    return WaitForPixel(Server_.Connection(), *Window_, x, y, rgb, 3s);
  }
  const XvfbServer& Server() const { return Server_; }

 private:
  XvfbServer Server_;
  TempWorkDir RunDir_;
  std::unique_ptr<GameProcess> Game_;
  std::optional<Window> Window_;
};

TEST(RealWindowKeys, FromTheTitleToAQuestionAndThroughItsAnswerByKeysAlone) {
  KeyGame game;
  ASSERT_TRUE(game.Ready()) << "no game window";
  ASSERT_TRUE(game.PointAtQuietCorner());

  ASSERT_TRUE(game.Key("Return"));  // the title
  ASSERT_TRUE(game.Shows(360, 50, kPaledColumnTop)) << "no range settings";
  ASSERT_TRUE(game.Key("4"));
  EXPECT_TRUE(game.Shows(360, 50, kColumnTop)) << "4 did not add level 4";
  ASSERT_TRUE(game.Key("KP_4"));
  EXPECT_TRUE(game.Shows(30, 50, kPaledColumnTop)) << "keypad 4 did not narrow to level 4";
  ASSERT_TRUE(game.Key("1"));
  EXPECT_TRUE(game.Shows(30, 50, kColumnTop)) << "1 did not widen to level 1";
  ASSERT_TRUE(game.Key("Return"));  // "決定"
  ASSERT_TRUE(game.Shows(155, 105, 0x000000)) << "no stage select";

  ASSERT_TRUE(game.Key("c"));
  ASSERT_TRUE(game.Shows(360, 50, kColumnTop)) << "C did not open the range settings";
  ASSERT_TRUE(game.Key("KP_Enter"));
  ASSERT_TRUE(game.Shows(155, 105, 0x000000)) << "keypad Enter did not decide";
  ASSERT_TRUE(game.Key("Left"));  // no arrow on stage 1: nothing happens
  ASSERT_TRUE(game.Key("Return"));
  ASSERT_TRUE(game.Shows(5, 5, 0x000000)) << "no stage intro";

  ASSERT_TRUE(game.Key("space"));
  ASSERT_TRUE(game.Shows(15, 340, kDontKnowButton)) << "no question";
  ASSERT_TRUE(game.Key("0"));
  ASSERT_TRUE(game.Shows(15, 340, 0xFFFFFF)) << "0 did not answer";
  ASSERT_TRUE(game.Key("Return"));
  ASSERT_TRUE(game.Shows(15, 340, kDontKnowButton)) << "no second question";
  ASSERT_TRUE(game.Key("KP_7"));
  EXPECT_TRUE(game.Shows(15, 340, 0xFFFFFF)) << "keypad 7 did not answer";
}

TEST(RealWindowKeys, AHeldKeyActsOnceWhateverTheServerRepeats) {
  KeyGame game;
  ASSERT_TRUE(game.Ready()) << "no game window";
  ASSERT_TRUE(game.PointAtQuietCorner());
  ASSERT_TRUE(game.Key("Return"));
  ASSERT_TRUE(game.Shows(360, 50, kPaledColumnTop)) << "no range settings";
  // Level 4 once widens 1..3 to 1..4; a second time would narrow it to 4 alone.
  ASSERT_TRUE(Xdotool(game.Server().Name(), "keydown 4"));
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(Xdotool(game.Server().Name(), "keyup 4"));
  EXPECT_TRUE(game.Shows(360, 50, kColumnTop));
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(game.Shows(30, 50, kColumnTop)) << "the held key acted more than once";
}

}  // namespace
}  // namespace wf::test
