// The real game under Xvfb killed with SIGKILL at random moments while it writes: during the
// save a session close makes, and during the first start's build of the merged word file.
// Wherever a kill lands, the save is the old or the new complete file, the merged file is
// missing or complete, and the game starts again from what the kill left. The delays come
// from a seeded generator: the seed is printed, and WF_KILL_SEED repeats a run.
// gtest before Xlib: Xlib's macros (None, Bool) would break gtest's headers.
#include "game/game_data.h"
#include "game/game_data_check.h"
#include "game/merged_file_builder.h"
#include "game/word_tables.h"
#include "support/save_file.h"
#include "tests/common/test_support.h"
#include "texts.h"
// clang-format off
#include "tests/window/x_session.h"
// clang-format on

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

namespace wf::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kKillsPerWrite = 50;
const std::filesystem::path kShippedDat = std::filesystem::path(WF_SOURCE_DIR) / "data" / "dat";

// Where a kill landed, told by the files it left.
struct Landings {
  int Before = 0;  // the old file and no temporary file of this run
  int During = 0;  // the old file (or none) and this run's temporary file
  int After = 0;   // the new complete file in place

  std::string Text() const {
    return std::to_string(Before) + " before, " + std::to_string(During) + " during, " +
           std::to_string(After) + " after the write";
  }
};

unsigned KillSeed() {
  if (const char* given = std::getenv("WF_KILL_SEED"))
    return static_cast<unsigned>(std::stoul(given));
  return std::random_device{}();
}

// A file written since the moment given (the temporary file of the run that began then).
bool WrittenSince(const std::filesystem::path& path, std::filesystem::file_time_type since) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(path, error);
  return !error && written >= since;
}

// The time from `since` until the file exists, polled closely; nullopt after the timeout.
std::optional<std::chrono::microseconds> TimeUntilFileExists(const std::filesystem::path& path,
                                                             Clock::time_point since,
                                                             std::chrono::milliseconds timeout) {
  while (Clock::now() - since < timeout) {
    if (std::filesystem::exists(path)) {
      return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - since);
    }
    std::this_thread::sleep_for(100us);
  }
  return std::nullopt;
}

class KilledWrites : public ::testing::Test {
 protected:
  KilledWrites() : Seed_(KillSeed()), Random_(Seed_) {
    std::cout << "kill delays from seed " << Seed_ << " (WF_KILL_SEED repeats them)\n";
    RecordProperty("kill_seed", std::to_string(Seed_));
    WriteBmp(Dir() / "dat" / "title.bmp", 600, 450, std::vector<std::uint8_t>(600 * 450 * 3, 90));
    for (const char* input : {"北海道大学英語語彙表", "PrepTutorEJDIC10", "追加データ.txt"}) {
      std::filesystem::copy(kShippedDat / input, Dir() / "dat" / input,
                            std::filesystem::copy_options::recursive);
    }
  }

  std::filesystem::path Dir() const { return RunDir_.Path(); }
  std::filesystem::path SavePath() const { return Dir() / "save.dat"; }
  std::filesystem::path MergedPath() const { return Dir() / "dat" / "Marged.txt"; }
  static std::filesystem::path TempOf(const std::filesystem::path& path) {
    return path.string() + std::string(txt::kTempFileSuffix);
  }
  Display* display() const { return Server_.Connection(); }

  // The merged file's bytes as the game's build makes them from the sources in Dir().
  std::string ReferenceMergedText() {
    HeadlessPlatform host;
    SetHost(&host);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(Dir());
    LoadReport report;
    std::string text = BuildMergedText(report);
    std::filesystem::current_path(previous);
    SetHost(nullptr);
    EXPECT_FALSE(report.Failed) << "the shipped sources do not build";
    return text;
  }

  void StartGame() {
    Game_.reset();
    Game_ = std::make_unique<GameProcess>(WORDFELL_BINARY, Dir(), Server_.Name(),
                                          std::vector<std::string>{"SDL_AUDIODRIVER=dummy"});
    Window_ = FindWindowOfProcess(display(), Game_->Pid(), 15s);
    ASSERT_TRUE(Window_) << "the game window did not appear";
  }
  void ClickTitle() { ClickAt(display(), *Window_, 300, 30); }
  // The title click of a new game: the merged file built or loaded, then the range settings.
  void ReachRangeSettings() {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ClickTitle();
    ASSERT_TRUE(WaitForPixel(display(), *Window_, 360, 50, 0xEEEEEE, 10s))
        << "the game did not reach the range settings";
  }
  void SleepAndKill(std::chrono::microseconds delay) {
    std::this_thread::sleep_for(delay);
    kill(Game_->Pid(), SIGKILL);
    ASSERT_TRUE(Game_->WaitForExit(5s)) << "the killed game did not end";
  }
  std::chrono::microseconds RandomDelay(std::chrono::microseconds longest) {
    return std::chrono::microseconds(
        std::uniform_int_distribution<std::int64_t>(0, longest.count())(Random_));
  }

  unsigned Seed_;
  std::mt19937_64 Random_;
  XvfbServer Server_;
  TempWorkDir RunDir_;
  std::unique_ptr<GameProcess> Game_;
  std::optional<Window> Window_;
};

// The session close (SIGTERM) saves at once, but when depends on where the game's loop is
// (from under a millisecond to some tens), and the save itself takes a few milliseconds of a
// close that lasts about 100. So the delays spread over 5/4 of the longest time from the close
// request to the saved file seen in three closes without a kill, not over the whole shutdown.
// The old save differs from the new one only in reserved bytes, which the game reads past and
// writes as zero.
TEST_F(KilledWrites, ASaveKilledAnywhereLeavesTheOldOrTheNewCompleteFile) {
  ASSERT_TRUE(Server_.Ready()) << "Xvfb did not start";
  std::chrono::microseconds close_to_save{0};
  std::chrono::microseconds close_to_end{0};
  for (int close = 0; close < 3; ++close) {
    std::filesystem::remove(SavePath());
    ASSERT_NO_FATAL_FAILURE(ReachRangeSettings());
    const auto close_requested = Clock::now();
    kill(Game_->Pid(), SIGTERM);
    const auto saved = TimeUntilFileExists(SavePath(), close_requested, 10s);
    ASSERT_TRUE(saved) << "the session close did not save";
    ASSERT_EQ(Game_->WaitForExit(10s), std::optional<int>(0)) << "the session close did not end";
    close_to_save = std::max(close_to_save, *saved);
    close_to_end = std::max(close_to_end, std::chrono::duration_cast<std::chrono::microseconds>(
                                              Clock::now() - close_requested));
  }
  const std::string new_save = ReadFile(SavePath());
  auto record = std::make_unique<GameData>();
  ASSERT_EQ(LoadCheckedGameData(SavePath().string(), *record), txt::kSuccess);
  record->Reserved1[0] = 0x5A;
  ASSERT_EQ(SaveFile::SaveDataTo(SavePath().string(), record.get(), kGameDataSizeVer3),
            txt::kSuccess);
  const std::string old_save = ReadFile(SavePath());
  ASSERT_NE(old_save, new_save);

  Landings landings;
  for (int run = 0; run < kKillsPerWrite; ++run) {
    SCOPED_TRACE("run " + std::to_string(run) + ", seed " + std::to_string(Seed_));
    WriteFile(SavePath(), old_save);
    const auto run_began = std::filesystem::file_time_type::clock::now();
    // The start reads what the previous kill left beside the save (a temporary file or none).
    ASSERT_NO_FATAL_FAILURE(ReachRangeSettings());
    const std::chrono::microseconds delay = RandomDelay(close_to_save * 5 / 4);
    kill(Game_->Pid(), SIGTERM);
    ASSERT_NO_FATAL_FAILURE(SleepAndKill(delay));
    const std::string left = ReadFile(SavePath());
    if (left == new_save) {
      ++landings.After;
    } else {
      ASSERT_EQ(left, old_save) << "the save is neither the old nor the new file (killed after "
                                << delay.count() << " us)";
      ++(WrittenSince(TempOf(SavePath()), run_began) ? landings.During : landings.Before);
    }
  }
  std::cout << "save: close to saved file " << close_to_save.count() << " us, to the end "
            << close_to_end.count() << " us; kills landed " << landings.Text() << "\n";
  RecordProperty("save_kills", landings.Text());
  // The game starts from the last kill's files and shows the saved screen.
  ASSERT_NO_FATAL_FAILURE(ReachRangeSettings());
}

// The first title click builds the merged file; the delays spread over 5/4 of the time from
// the click to the merged file in place (the middle one of three builds without a kill).
TEST_F(KilledWrites, AMergedBuildKilledAnywhereLeavesNoMergedFileOrACompleteOne) {
  ASSERT_TRUE(Server_.Ready()) << "Xvfb did not start";
  const std::string reference = ReferenceMergedText();
  ASSERT_FALSE(reference.empty());
  std::vector<std::chrono::microseconds> builds;
  for (int build = 0; build < 3; ++build) {
    std::filesystem::remove(MergedPath());
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const auto clicked = Clock::now();
    ClickTitle();
    const auto built = TimeUntilFileExists(MergedPath(), clicked, 10s);
    ASSERT_TRUE(built) << "the title click built no merged file";
    builds.push_back(*built);
    ASSERT_TRUE(WaitForPixel(display(), *Window_, 360, 50, 0xEEEEEE, 10s)) << "no range settings";
    ASSERT_EQ(ReadFile(MergedPath()), reference);
  }
  std::sort(builds.begin(), builds.end());
  const std::chrono::microseconds click_to_built = builds[1];

  Landings landings;
  for (int run = 0; run < kKillsPerWrite; ++run) {
    SCOPED_TRACE("run " + std::to_string(run) + ", seed " + std::to_string(Seed_));
    std::filesystem::remove(MergedPath());
    const auto run_began = std::filesystem::file_time_type::clock::now();
    // The start and the build meet what the previous kill left (a temporary file or none).
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ClickTitle();
    const std::chrono::microseconds delay = RandomDelay(click_to_built * 5 / 4);
    ASSERT_NO_FATAL_FAILURE(SleepAndKill(delay));
    if (std::filesystem::exists(MergedPath())) {
      ASSERT_EQ(ReadFile(MergedPath()), reference)
          << "a cut merged file (killed " << delay.count() << " us after the click)";
      ++landings.After;
    } else {
      ++(WrittenSince(TempOf(MergedPath()), run_began) ? landings.During : landings.Before);
    }
  }
  std::cout << "merged file: click to file in place " << click_to_built.count()
            << " us; kills landed " << landings.Text() << "\n";
  RecordProperty("merged_build_kills", landings.Text());
  // The game starts from the last kill's files: it builds or loads the merged file.
  ASSERT_NO_FATAL_FAILURE(ReachRangeSettings());
  EXPECT_EQ(ReadFile(MergedPath()), reference);
}

}  // namespace
}  // namespace wf::test
