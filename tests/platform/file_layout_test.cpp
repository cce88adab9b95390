// Where game paths land on the host: the portable layout beside the working directory, the
// installed layout with the player's folder over the installed data, the XDG folders and their
// fallbacks, and the choice between the two layouts.
#include "platform/common/file_layout.h"

#include <cstdlib>
#include <optional>

#include "tests/common/test_support.h"
#include "texts.h"

namespace wf::test {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or unsets it) for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : Name_(name) {
    if (const char* old = std::getenv(name)) Old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (Old_) {
      ::setenv(Name_, Old_->c_str(), 1);
    } else {
      ::unsetenv(Name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* Name_;
  std::optional<std::string> Old_;
};

TEST(FileLayoutFolders, ComeFromTheEnvironmentWithTheXdgFallbacks) {
  struct Case {
    LayoutEnvironment Environment;
    std::string DataDir;  // empty: the compiled-in folder
    std::string UserDir;
    std::string SettingsPath;
  };
  const Case cases[] = {
      {{"", "/x/data", "/x/config", "/home/p", "/w"},
       "",
       "/x/data/wordfell",
       "/x/config/wordfell/settings.ini"},
      // Unset XDG folders fall back to the home folder.
      {{"", "", "", "/home/p", "/w"},
       "",
       "/home/p/.local/share/wordfell",
       "/home/p/.config/wordfell/settings.ini"},
      // Relative XDG values are ignored; a trailing "/" adds no empty part.
      {{"", "rel/data", "rel/config", "/home/p/", "/w"},
       "",
       "/home/p/.local/share/wordfell",
       "/home/p/.config/wordfell/settings.ini"},
      // $WORDFELL_DATA_DIR replaces the installed data, relative to the working directory.
      {{"/opt/wf/share/wordfell", "", "", "/home/p", "/w"},
       "/opt/wf/share/wordfell",
       "/home/p/.local/share/wordfell",
       "/home/p/.config/wordfell/settings.ini"},
      {{"scratch/share/wordfell", "", "", "/home/p", "/w"},
       "/w/scratch/share/wordfell",
       "/home/p/.local/share/wordfell",
       "/home/p/.config/wordfell/settings.ini"},
      // No home at all: never the working directory.
      {{"", "", "", "", "/w"}, "", "/.local/share/wordfell", "/.config/wordfell/settings.ini"},
  };
  for (const Case& c : cases) {
    const FileLayout layout = InstalledLayout(c.Environment);
    SCOPED_TRACE(c.UserDir + " " + c.Environment.DataDir);
    EXPECT_TRUE(layout.Installed);
    EXPECT_EQ(layout.DataDir, c.DataDir.empty() ? std::string(CompiledDataDir()) : c.DataDir);
    EXPECT_EQ(layout.UserDir, c.UserDir);
    EXPECT_EQ(layout.SettingsPath, c.SettingsPath);
  }
}

TEST(FileLayoutFolders, AMissingXdgDataHomeFallsBackToTheHomeFolder) {
  ScopedVariable data_home("XDG_DATA_HOME", std::nullopt);
  ScopedVariable config_home("XDG_CONFIG_HOME", std::nullopt);
  ScopedVariable home("HOME", "/home/player");
  const FileLayout layout = InstalledLayout(ProcessEnvironment());
  EXPECT_EQ(layout.UserDir, "/home/player/.local/share/wordfell");
  EXPECT_EQ(layout.SettingsPath, "/home/player/.config/wordfell/settings.ini");
}

TEST(FileLayoutPaths, AreConfinedToTheirFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"dat/title.bmp", "dat/title.bmp"},
      {"save.dat", "save.dat"},
      {"a//b/./c/", "a/b/c"},
      {"../save.dat", "save.dat"},
      {"dat/../../../etc/x", "etc/x"},
      {"/etc/passwd", "etc/passwd"},
      {"dat/sub/../title.bmp", "dat/title.bmp"},
      {"..", ""},
      {"", ""},
      {"...", "..."},
  };
  for (const auto& [relative, confined] : cases) {
    EXPECT_EQ(ConfinedPath(relative), confined) << relative;
  }
}

// A scratch installed data folder and a player's folder that does not exist yet; the working
// directory is a third, empty folder.
class InstalledPaths : public HeadlessTest {
 protected:
  InstalledPaths() {
    const fs::path root = WorkDir_.Path();
    Layout_.Installed = true;
    Layout_.DataDir = (root / "share" / "wordfell").string();
    Layout_.UserDir = (root / "home" / "data" / "wordfell").string();
    Layout_.SettingsPath = (root / "home" / "config" / "wordfell" / "settings.ini").string();
    WriteFile(Installed("dat/title.bmp"), "installed title");
    WriteFile(Installed("dat/追加データ.txt"), "installed words");
    fs::create_directories(root / "elsewhere");
    fs::current_path(root / "elsewhere");
    SetFileLayout(Layout_);
  }
  ~InstalledPaths() override { SetFileLayout(FileLayout{}); }

  fs::path Installed(const std::string& relative) const {
    return fs::path(Layout_.DataDir) / relative;
  }
  fs::path Own(const std::string& relative) const { return fs::path(Layout_.UserDir) / relative; }

  FileLayout Layout_;
};

TEST_F(InstalledPaths, ReadTheInstalledFileUnlessThePlayerHasOneOfTheSameName) {
  const std::string words = Sj("dat\\追加データ.txt");
  EXPECT_EQ(fs::path(HostPath(words)), Installed("dat/追加データ.txt"));
  EXPECT_EQ(fs::path(HostPath(txt::kTitlePicturePath)), Installed("dat/title.bmp"));

  WriteFile(Own("dat/追加データ.txt"), "my words");
  EXPECT_EQ(fs::path(HostPath(words)), Own("dat/追加データ.txt"));
  EXPECT_EQ(fs::path(HostPath(txt::kTitlePicturePath)), Installed("dat/title.bmp"));
}

TEST_F(InstalledPaths, AFileFoundNowhereIsThePlayersAndNothingIsCreatedByReading) {
  EXPECT_EQ(fs::path(HostPath(txt::kSaveFileName)), Own("save.dat"));
  EXPECT_EQ(fs::path(HostPath(txt::kMergedFilePath)), Own("dat/Marged.txt"));
  EXPECT_FALSE(fs::exists(Layout_.UserDir));
}

TEST_F(InstalledPaths, WritesGoToThePlayersFolderCreatedOnFirstNeed) {
  // Even a file that exists only in the installed folder is written to the player's.
  EXPECT_EQ(fs::path(HostWritePath(txt::kTitlePicturePath)), Own("dat/title.bmp"));
  EXPECT_TRUE(fs::is_directory(Own("dat")));
  EXPECT_EQ(fs::path(HostWritePath(txt::kSaveFileName)), Own("save.dat"));
  // A path that climbs out stays inside the player's folder.
  EXPECT_EQ(fs::path(HostWritePath("..\\..\\save.dat")), Own("save.dat"));
  EXPECT_EQ(ReadFile(Installed("dat/title.bmp")), "installed title");
}

TEST_F(InstalledPaths, TheSettingsFileFollowsTheLayout) {
  EXPECT_EQ(HostSettingsPath(), Layout_.SettingsPath);
  SetFileLayout(FileLayout{});
  EXPECT_EQ(HostSettingsPath(), "settings.ini");
  EXPECT_EQ(HostWritePath(txt::kSaveFileName), "save.dat");
  EXPECT_EQ(HostPath(txt::kTitlePicturePath), "dat/title.bmp");
}

TEST_F(InstalledPaths, TheLayoutIsPortableExactlyWhenTheWorkingDirectoryHoldsTheTitle) {
  ScopedVariable data_dir("WORDFELL_DATA_DIR", Layout_.DataDir);
  ChooseFileLayout();
  EXPECT_TRUE(CurrentFileLayout().Installed);
  EXPECT_EQ(CurrentFileLayout().DataDir, Layout_.DataDir);

  // A folder named dat/title.bmp is no title picture.
  fs::create_directories("dat/title.bmp");
  ChooseFileLayout();
  EXPECT_TRUE(CurrentFileLayout().Installed);

  fs::remove("dat/title.bmp");
  WriteFile("dat/title.bmp", "title");
  ChooseFileLayout();
  EXPECT_FALSE(CurrentFileLayout().Installed);
  EXPECT_EQ(HostPath(txt::kSaveFileName), "save.dat");
}

}  // namespace
}  // namespace wf::test
