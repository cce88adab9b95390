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
    path_ = mkdtemp(name.data());
    WriteFile(Victim(), "victim");
  }
  ~OutsideFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }
  fs::path Victim() const { return path_ / "victim"; }

 private:
  fs::path path_;
};

struct Writer {
  const char* name;
  fs::path file;
  std::function<bool()> write;  // true when the game says it wrote the file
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
           return BuildMergedFile(Dictionaries, report);
         }},
    };
  }

  OutsideFolder outside_;
};

TEST_F(HostileWrites, ALinkNamedLikeTheTemporaryFileIsNeverFollowed) {
  for (const Writer& writer : Writers()) {
    const fs::path temp = writer.file.string() + ".tmp";
    const fs::path relative_victim = fs::relative(
        outside_.Victim(), temp.parent_path().empty() ? fs::path(".") : temp.parent_path());
    for (const auto& [target, what] : {std::pair{outside_.Victim(), "absolute link"},
                                       std::pair{relative_victim, "relative link"},
                                       std::pair{outside_.Path() / "absent", "dangling link"}}) {
      SCOPED_TRACE(std::string(writer.name) + ", " + what);
      fs::remove(writer.file);
      fs::create_symlink(target, temp);
      EXPECT_TRUE(writer.write());
      EXPECT_EQ(ReadFile(outside_.Victim()), "victim");
      EXPECT_FALSE(fs::exists(outside_.Path() / "absent"));
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(writer.file))) << "no file in place";
      EXPECT_FALSE(fs::exists(fs::symlink_status(temp))) << "the temporary name is left";
    }
  }
}

TEST_F(HostileWrites, AFinalNameThatIsALinkIsRefused) {
  for (const Writer& writer : Writers()) {
    SCOPED_TRACE(writer.name);
    fs::remove(writer.file);
    fs::create_symlink(outside_.Victim(), writer.file);
    EXPECT_FALSE(writer.write());
    EXPECT_EQ(ReadFile(outside_.Victim()), "victim");
    EXPECT_TRUE(fs::is_symlink(writer.file));
    EXPECT_FALSE(fs::exists(fs::symlink_status(writer.file.string() + ".tmp")));
  }
}

// dat/ a link to a folder outside: the merged word file is read from its sources there, but not
// written there.
TEST_F(HostileWrites, AFolderLinkOutOfTheWorkingDirectoryIsNotWrittenThrough) {
  fs::rename("dat", outside_.Path() / "dat");
  fs::create_directory_symlink(outside_.Path() / "dat", "dat");
  LoadReport report;
  EXPECT_FALSE(BuildMergedFile(Dictionaries, report));
  EXPECT_EQ(report.Message, txt::kMergedWriteFailed);
  for (const auto& entry : fs::directory_iterator(outside_.Path() / "dat")) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("Marged")) << entry.path();
  }
}

// The installed layout: the player's folder may link within itself and to the data folder, but
// a file or folder link that leads elsewhere is refused; the installed data are read as they
// are.
TEST_F(HostileWrites, InstalledFilesThatResolveOutsideTheDataFoldersAreNotRead) {
  FileLayout layout;
  layout.installed = true;
  layout.data_dir = fs::absolute("installed").string();
  layout.user_dir = fs::absolute("own").string();
  layout.settings_path = fs::absolute("config/settings.ini").string();
  fs::create_directories("installed/dat");
  fs::create_directories("own/dat");
  WriteFile("installed/dat/shipped.txt", "shipped");
  WriteFile("own/dat/mine.txt", "mine");
  fs::create_symlink(outside_.Victim(), "own/dat/outside.txt");
  fs::create_symlink("mine.txt", "own/dat/inside.txt");
  fs::create_symlink(fs::absolute("installed/dat/shipped.txt"), "own/dat/to-installed.txt");
  fs::create_directory_symlink("/", "own/root");
  SetFileLayout(layout);
  struct Case {
    const char* path;
    FileReadStatus status;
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
    SCOPED_TRACE(c.path);
    std::string bytes;
    EXPECT_EQ(ReadGameFile(HostPath(c.path), 1024, bytes), c.status);
  }
  // A folder link in the player's folder is not written through either.
  fs::create_directory_symlink(outside_.Path(), "own/out");
  EXPECT_FALSE(MayWriteTo(HostWritePath("out\\save.dat")));
  EXPECT_TRUE(MayWriteTo(HostWritePath("dat\\save.dat")));
  SetFileLayout(FileLayout{});
}

}  // namespace
}  // namespace wf::test
