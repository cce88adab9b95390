// Nothing the game writes goes through a link: not a link named like a temporary file (to a file
// outside, absolute or relative, or to none), not a final name that is a link, not a folder
// that is a link out of the game's folders. The save, the settings file and the merged word
// file alike. And in the installed layout a file of the data folders that resolves outside them
// is not read.
#include <stdlib.h>

#include <filesystem>
#include <functional>

#include "game/merged_file_builder.h"
#include "platform/common/file_layout.h"
#include "platform/common/safe_file.h"
#include "shell/settings.h"
#include "support/save_file.h"
#include "tests/common/synthetic_words.h"
#include "tests/game/game_test_support.h"

namespace wf::test {
namespace {

namespace fs = std::filesystem;

// A folder outside the working directory, with a file the game must never change.
class OutsideFolder {
 public:
  OutsideFolder() {
    std::string name = (fs::temp_directory_path() / "wordfell-outside-XXXXXX").string();
    Path_ = mkdtemp(name.data());
    WriteFile(Victim(), "victim");
  }
  ~OutsideFolder() {
    std::error_code ignored;
    fs::remove_all(Path_, ignored);
  }
  const fs::path& Path() const { return Path_; }
  fs::path Victim() const { return Path_ / "victim"; }

 private:
  fs::path Path_;
};

struct Writer {
  const char* Name;
  fs::path File;
  std::function<bool()> Write;  // true when the game says it wrote the file
};

class HostileWrites : public HeadlessTest {
 protected:
  HostileWrites() { WriteWordSources(".", SyntheticWords(), 9000); }

  std::vector<Writer> Writers() {
    return {
        {"save", "save.dat",
         [] {
           const std::string payload(1000, 'p');
           return SaveFile::SaveData(payload.data(), payload.size()) == txt::kSuccess;
         }},
        {"settings", HostSettingsPath(),
         [] {
           return SaveSettings({2, true, false});
         }},
        {"merged word file", HostPath(txt::kMergedFilePath),
         [this] {
           LoadReport report;
           return BuildMergedFile(Dictionaries_, report);
         }},
    };
  }

  OutsideFolder Outside_;
};

TEST_F(HostileWrites, ALinkNamedLikeTheTemporaryFileIsNeverFollowed) {
  for (const Writer& writer : Writers()) {
    const fs::path temp = writer.File.string() + ".tmp";
    const fs::path relative_victim = fs::relative(
        Outside_.Victim(), temp.parent_path().empty() ? fs::path(".") : temp.parent_path());
    for (const auto& [target, what] : {std::pair{Outside_.Victim(), "absolute link"},
                                       std::pair{relative_victim, "relative link"},
                                       std::pair{Outside_.Path() / "absent", "dangling link"}}) {
      SCOPED_TRACE(std::string(writer.Name) + ", " + what);
      fs::remove(writer.File);
      fs::create_symlink(target, temp);
      EXPECT_TRUE(writer.Write());
      EXPECT_EQ(ReadFile(Outside_.Victim()), "victim");
      EXPECT_FALSE(fs::exists(Outside_.Path() / "absent"));
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(writer.File))) << "no file in place";
      EXPECT_FALSE(fs::exists(fs::symlink_status(temp))) << "the temporary name is left";
    }
  }
}

TEST_F(HostileWrites, AFinalNameThatIsALinkIsRefused) {
  for (const Writer& writer : Writers()) {
    SCOPED_TRACE(writer.Name);
    fs::remove(writer.File);
    fs::create_symlink(Outside_.Victim(), writer.File);
    EXPECT_FALSE(writer.Write());
    EXPECT_EQ(ReadFile(Outside_.Victim()), "victim");
    EXPECT_TRUE(fs::is_symlink(writer.File));
    EXPECT_FALSE(fs::exists(fs::symlink_status(writer.File.string() + ".tmp")));
  }
}

// dat/ a link to a folder outside: the merged word file is read from its sources there, but not
// written there.
TEST_F(HostileWrites, AFolderLinkOutOfTheWorkingDirectoryIsNotWrittenThrough) {
  fs::rename("dat", Outside_.Path() / "dat");
  fs::create_directory_symlink(Outside_.Path() / "dat", "dat");
  LoadReport report;
  EXPECT_FALSE(BuildMergedFile(Dictionaries_, report));
  EXPECT_EQ(report.Message, txt::kMergedWriteFailed);
  for (const auto& entry : fs::directory_iterator(Outside_.Path() / "dat")) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("Marged")) << entry.path();
  }
}

// The installed layout: the player's folder may link within itself and to the data folder, but
// a file or folder link that leads elsewhere is refused; the installed data are read as they
// are.
TEST_F(HostileWrites, InstalledFilesThatResolveOutsideTheDataFoldersAreNotRead) {
  FileLayout layout;
  layout.Installed = true;
  layout.DataDir = fs::absolute("installed").string();
  layout.UserDir = fs::absolute("own").string();
  layout.SettingsPath = fs::absolute("config/settings.ini").string();
  fs::create_directories("installed/dat");
  fs::create_directories("own/dat");
  WriteFile("installed/dat/shipped.txt", "shipped");
  WriteFile("own/dat/mine.txt", "mine");
  fs::create_symlink(Outside_.Victim(), "own/dat/outside.txt");
  fs::create_symlink("mine.txt", "own/dat/inside.txt");
  fs::create_symlink(fs::absolute("installed/dat/shipped.txt"), "own/dat/to-installed.txt");
  fs::create_directory_symlink("/", "own/root");
  SetFileLayout(layout);
  struct Case {
    const char* Path;
    FileReadStatus Status;
  };
  const Case cases[] = {
      {"dat\\shipped.txt", FileReadStatus::kRead},
      {"dat\\mine.txt", FileReadStatus::kRead},
      {"dat\\inside.txt", FileReadStatus::kRead},
      {"dat\\to-installed.txt", FileReadStatus::kRead},
      {"dat\\outside.txt", FileReadStatus::kOutsideFolders},
      {"root\\etc\\hostname", FileReadStatus::kOutsideFolders},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    std::string bytes;
    EXPECT_EQ(ReadGameFile(HostPath(c.Path), 1024, bytes), c.Status);
  }
  // A folder link in the player's folder is not written through either.
  fs::create_directory_symlink(Outside_.Path(), "own/out");
  EXPECT_FALSE(MayWriteTo(HostWritePath("out\\save.dat")));
  EXPECT_TRUE(MayWriteTo(HostWritePath("dat\\save.dat")));
  SetFileLayout(FileLayout{});
}

}  // namespace
}  // namespace wf::test
