// The game in the installed layout: it reads the installed data, builds and saves into the
// player's folder only, loads what it saved there, and never writes to the installed folder,
// even a read-only one.
#include <sys/stat.h>

#include <map>

#include "game/saving.h"
#include "platform/common/file_layout.h"
#include "support/save_file.h"
#include "tests/common/synthetic_words.h"
#include "tests/game/game_test_support.h"

namespace wf::test {
namespace {

namespace fs = std::filesystem;

// Snapshot of one listed entry; the defaulted equality compares size and modification time, so a
// file rewritten with a new size or time makes two listings differ.
struct FileState {
  std::uintmax_t Size = 0;
  fs::file_time_type Modified;
  bool operator==(const FileState&) const = default;
};

// Every file and folder under root with its size and modification time.
std::map<std::string, FileState> Listing(const fs::path& root) {
  std::map<std::string, FileState> listing;
  // Keys are full path strings in a std::map, so two listings are equal only when they hold the
  // same entries with the same states; folders get size 0 and are compared by time alone.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    listing[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                      entry.last_write_time()};
  }
  return listing;
}

// Adds or removes the owner and group write bits on root and everything below it; a folder without
// write bits can still be walked, so the loop works in both directions.
void SetWritable(const fs::path& root, bool writable) {
  const auto change = writable ? fs::perm_options::add : fs::perm_options::remove;
  fs::permissions(root, fs::perms::owner_write | fs::perms::group_write, change);
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write, change);
  }
}

// Each test starts with sources and a title picture in the installed folder, an empty player's
// folder, and an empty working directory elsewhere, so every write the game makes can be traced to
// one of them.
class InstalledGame : public ProgramRunTest {
 protected:
  InstalledGame() {
    const fs::path root = WorkDir_.Path();
    Installed_ = root / "share" / "wordfell";
    Own_ = root / "data-home" / "wordfell";
    WriteWordSources(Installed_, SyntheticWords(), 8000);
    WriteTitlePicture(Installed_);
    fs::create_directories(root / "elsewhere");
    // The working directory is moved to a fresh empty folder, so a later is_empty check catches
    // any write that goes to a relative path.
    fs::current_path(root / "elsewhere");
    FileLayout layout;
    layout.Installed = true;
    layout.DataDir = Installed_.string();
    layout.UserDir = Own_.string();
    layout.SettingsPath = (root / "config" / "settings.ini").string();
    SetFileLayout(layout);
  }
  // Write bits come back before the fixture goes away, so a folder left read-only does not block
  // removing the tree; the default layout is restored for later tests.
  ~InstalledGame() override {
    SetWritable(Installed_, true);
    SetFileLayout(FileLayout{});
  }

  // The shipped merged word file in the installed folder (written past the layout in use).
  void InstallMergedFile() const {
    // Written straight into the installed tree, not through the game, so it stands for a file that
    // came with the installation.
    WriteBytes(Installed_ / RelativeHostPath(txt::kMergedFilePath),
               MergedFileText(SyntheticWords()));
  }

  fs::path Installed_;
  fs::path Own_;
};

TEST_F(InstalledGame, BuildsAndSavesIntoThePlayersFolderAndLoadsFromThere) {
  // The installed folder is made read-only before the snapshot, so any write the game tries there
  // fails, and the snapshot already includes the permission change.
  SetWritable(Installed_, false);
  const auto before = Listing(Installed_);

  StartAndClickTitle();
  ASSERT_TRUE(Run_->GameLoaded());
  EXPECT_TRUE(fs::is_regular_file(Own_ / "dat" / "Marged.txt"));
  EXPECT_EQ(ScreenOf(Record()), Screen::kRangeSettings);
  // Values other than the defaults, so reading them back after a restart proves they came from the
  // save.
  Record().LevelFrom = 2;
  Record().LevelTo = 5;
  Close();
  EXPECT_EQ(Run_->ExitStatus(), 0);
  // 110102 bytes is the size of the current save format; the converted file in a later test has
  // the same size.
  EXPECT_EQ(fs::file_size(Own_ / "save.dat"), 110102u);
  EXPECT_FALSE(fs::exists(Own_ / "save.dat.tmp"));

  StartAndClickTitle();
  EXPECT_EQ(Record().LevelFrom, 2);
  EXPECT_EQ(Record().LevelTo, 5);

  EXPECT_EQ(Listing(Installed_), before) << "the installed folder was written";
  EXPECT_TRUE(fs::is_empty(fs::current_path())) << "the working directory was written";
}

TEST_F(InstalledGame, TheInstalledMergedFileIsUsedWithoutWritingOne) {
  InstallMergedFile();
  StartAndClickTitle();
  ASSERT_TRUE(Run_->GameLoaded());
  EXPECT_EQ(RunGame().Words[24].Count, 319);
  // No dat folder in the player's folder means no merged file was built there.
  EXPECT_FALSE(fs::exists(Own_ / "dat"));
}

TEST_F(InstalledGame, ThePlayersWordFileOverridesTheInstalledOne) {
  InstallMergedFile();
  // A player's copy holding one malformed line; the fatal box quoting that line shows the player's
  // copy was read instead of the installed one.
  WriteBytes(Own_ / "dat" / "Marged.txt", "9\tbad\tline\r\n");
  StartAndClickTitle();
  ExpectOneFatalBox(Platform_, *Run_, WithMergedFileAdvice(BadLineMessage("9\tbad\tline")),
                    LoadErrorCaption(txt::kMergedFilePath));
}

TEST_F(InstalledGame, AnOldSaveIsConvertedWithItsCopyInThePlayersFolder) {
  InstallMergedFile();
  GameData old{};
  SetScreen(old, Screen::kRangeSettings);
  old.Stage = 1;
  // Every word of every one of the 25 stages gets a life of 1, so the save holds a full old-format
  // record.
  for (int s = 1; s <= 25; ++s) {
    for (int n = 1; n <= StageWordCount[s - 1]; ++n) old.Stages[s - 1].WordLife[n - 1] = 1;
  }
  // The player's folder is created first because the old save is written into it before any start
  // has made it.
  fs::create_directories(Own_);
  // Only kGameDataSizeVer2 bytes are written, the older format's size.
  ASSERT_EQ(SaveFile::SaveData(&old, kGameDataSizeVer2), txt::kSuccess);
  SetWritable(Installed_, false);
  const auto before = Listing(Installed_);

  StartAndClickTitle();
  EXPECT_TRUE(Run_->GameLoaded());
  // The old save is kept as saveVer2.dat at 110098 bytes, 4 fewer than the 110102 of the converted
  // save.
  EXPECT_EQ(fs::file_size(Own_ / "saveVer2.dat"), 110098u);
  EXPECT_EQ(fs::file_size(Own_ / "save.dat"), 110102u);
  EXPECT_EQ(Listing(Installed_), before);
}

}  // namespace
}  // namespace wf::test
