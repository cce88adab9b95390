// The real game under Xvfb when nobody is there to answer a box: a logout's signal saves at
// once and ends with status 0, a lost display or a window destroyed by another client saves and
// ends with status 2, a start without a display says so and fails, and a close request made
// while a box is open is acted on once the box is answered.
// gtest before Xlib: Xlib's macros (None, Bool) would break gtest's headers.
#include "game/game_data.h"
#include "game/game_data_check.h"
#include "support/save_file.h"
#include "tests/common/synthetic_words.h"
#include "tests/common/test_support.h"
// clang-format off
#include "tests/window/x_session.h"
// clang-format on

#include <csignal>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>

namespace wf::test {
namespace {

using namespace std::chrono_literals;

void Xdotool(const std::string& display, const std::string& arguments) {
  const std::string command = "DISPLAY=" + display + " xdotool " + arguments;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

bool WaitForPixel(Display* display, Window window, int x, int y, std::uint32_t rgb,
                  std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (GrabWindow(display, window, 600, 450)[static_cast<std::size_t>(y) * 600 + x] == rgb) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
}

std::optional<GameData> LoadSave(const std::filesystem::path& path) {
  auto record = std::make_unique<GameData>();
  if (LoadCheckedGameData(path.string(), *record) != txt::kSuccess) return std::nullopt;
  return *record;
}

// A game in its own Xvfb, brought from the title of a new game to the stage select.
class RealGame : public ::testing::Test {
 protected:
  void StartAtTheStageSelect() {
    ASSERT_TRUE(Server_.Ready()) << "Xvfb did not start";
    WriteBmp(RunDir_.Path() / "dat" / "title.bmp", 600, 450,
             std::vector<std::uint8_t>(600 * 450 * 3, 90));
    WriteMergedFile(RunDir_.Path(), SyntheticWords());
    StartGame();
    Click(300, 30);
    ASSERT_TRUE(WaitForPixel(display(), *Window_, 360, 50, 0xEEEEEE, 5s)) << "no range settings";
    Click(500, 395);
    ASSERT_TRUE(WaitForPixel(display(), *Window_, 150, 100, 0x000000, 5s)) << "no stage select";
  }
  void StartGame() {
    Game_ = std::make_unique<GameProcess>(WORDFELL_BINARY, RunDir_.Path(), Server_.Name(),
                                          std::vector<std::string>{"SDL_AUDIODRIVER=dummy"});
    Window_ = FindWindowOfProcess(display(), Game_->Pid(), 15s);
    ASSERT_TRUE(Window_) << "the game window did not appear";
  }
  void Click(int x, int y) {
    Xdotool(Server_.Name(), "mousemove --window " + std::to_string(*Window_) + " " +
                                std::to_string(x) + " " + std::to_string(y) + " click 1");
  }
  Display* display() const { return Server_.Connection(); }
  std::filesystem::path SavePath() const { return RunDir_.Path() / "save.dat"; }

  XvfbServer Server_;
  TempWorkDir RunDir_;
  std::unique_ptr<GameProcess> Game_;
  std::optional<Window> Window_;
};

TEST_F(RealGame, ASessionSignalSavesAtOnceWithoutBoxesAndEndsWithZero) {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    std::filesystem::remove(SavePath());
    StartAtTheStageSelect();
    ASSERT_FALSE(std::filesystem::exists(SavePath()));
    // Twice at once, as an impatient session manager sends it: the second cuts nothing short.
    kill(Game_->Pid(), signal_number);
    kill(Game_->Pid(), signal_number);
    const std::optional<int> status = Game_->WaitForExit(5s);
    ASSERT_TRUE(status) << "signal " << signal_number << ": the game did not end by itself";
    EXPECT_EQ(*status, 0) << signal_number;
    const std::optional<GameData> saved = LoadSave(SavePath());
    ASSERT_TRUE(saved) << "signal " << signal_number << ": no complete save";
    EXPECT_EQ(ScreenOf(*saved), Screen::kStageSelect);
  }
}

// The X server drops the game's connection (as at a server restart or a dropped session), or
// another client destroys the game's window, so that its next requests are refused with
// protocol errors (BadWindow): either way the game saves and ends with status 2.
TEST_F(RealGame, ALostDisplayOrADestroyedWindowSavesAndEndsWithStatusTwo) {
  const std::pair<const char*, std::function<void()>> losses[] = {
      {"connection killed",
       [this] { Xdotool(Server_.Name(), "windowkill " + std::to_string(*Window_)); }},
      {"window destroyed",
       [this] {
         XDestroyWindow(display(), *Window_);
         XSync(display(), False);
       }},
  };
  for (const auto& [name, lose] : losses) {
    SCOPED_TRACE(name);
    std::filesystem::remove(SavePath());
    StartAtTheStageSelect();
    lose();
    const std::optional<int> status = Game_->WaitForExit(5s);
    ASSERT_TRUE(status) << "the game did not end";
    EXPECT_EQ(*status, 2);
    const std::optional<GameData> saved = LoadSave(SavePath());
    ASSERT_TRUE(saved) << "no complete save";
    EXPECT_EQ(ScreenOf(*saved), Screen::kStageSelect);
  }
}

// No X server at the display named and no Wayland: no window can be shown, and the game does
// not live on without one.
TEST_F(RealGame, WithoutADisplayTheGameSaysSoAndEndsWithAFailure) {
  WriteBmp(RunDir_.Path() / "dat" / "title.bmp", 600, 450,
           std::vector<std::uint8_t>(600 * 450 * 3, 90));
  const std::filesystem::path output = RunDir_.Path() / "output.txt";
  for (const char* display : {"", ":4093"}) {
    SCOPED_TRACE(std::string("DISPLAY=") + display);
    GameProcess game(WORDFELL_BINARY, RunDir_.Path(), display,
                     {"SDL_AUDIODRIVER=dummy", "WAYLAND_DISPLAY=wayland-none"}, output);
    const std::optional<int> status = game.WaitForExit(10s);
    ASSERT_TRUE(status) << "the game lives on without a display";
    EXPECT_NE(*status, 0);
    EXPECT_NE(ReadFile(output).find("no display to show the window on"), std::string::npos)
        << ReadFile(output);
  }
}

// Stage 1 cleared but its thumbnail missing: the error box opens on the stage select. A window
// close during that box is kept; answering the box shows the complete screen and then the close
// flow with its two boxes.
TEST_F(RealGame, ACloseDuringABoxIsActedOnOnceTheBoxIsAnswered) {
  StartAtTheStageSelect();
  kill(Game_->Pid(), SIGTERM);
  ASSERT_TRUE(Game_->WaitForExit(5s));
  auto record = LoadSave(SavePath());
  ASSERT_TRUE(record);
  record->Stages[0].Cleared = 1;
  ASSERT_EQ(SaveFile::SaveDataTo(SavePath().string(), &*record, kGameDataSizeVer3), txt::kSuccess);
  const auto saved_time = std::filesystem::last_write_time(SavePath());

  StartGame();
  Click(300, 30);  // the title: the saved stage select, whose thumbnail is missing
  std::this_thread::sleep_for(1500ms);
  SendDeleteWindow(display(), *Window_);
  std::this_thread::sleep_for(500ms);
  Xdotool(Server_.Name(), "key Return");  // the picture error box
  EXPECT_TRUE(WaitForPixel(display(), *Window_, 160, 110, 0x000000, 3s)) << "the picture area";
  EXPECT_TRUE(WaitForPixel(display(), *Window_, 25, 390, 0xDCDCDC, 1s)) << "Config";
  std::this_thread::sleep_for(500ms);
  ASSERT_FALSE(Game_->WaitForExit(0ms)) << "the close did not show its boxes";
  Xdotool(Server_.Name(), "key Return");  // "セーブします。"
  std::this_thread::sleep_for(500ms);
  Xdotool(Server_.Name(), "key Return");  // "セーブしました。"
  const std::optional<int> status = Game_->WaitForExit(10s);
  ASSERT_TRUE(status) << "the close made during the box was thrown away";
  EXPECT_EQ(*status, 0);
  EXPECT_NE(std::filesystem::last_write_time(SavePath()), saved_time);
}

}  // namespace
}  // namespace wf::test
