// The Debian package as a player gets it: packed by CPack from this build (or the package named
// by $WF_PACKAGE, e.g. from scripts/package.sh), unpacked into a scratch root with dpkg -x, its
// contents and dependencies, its desktop entry and metainfo through their validators, and the
// installed game run under Xvfb from an unrelated folder: the title appears, a click leads to
// the range settings, closing saves into the scratch $XDG_DATA_HOME, and nothing is written
// beside the installed data. Without a sound device the game prints nothing.
// gtest before Xlib: Xlib's macros (None, Bool) would break gtest's headers.
#include "tests/common/test_support.h"
// clang-format off
#include "tests/window/x_session.h"
// clang-format on

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <thread>

namespace wf::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Application id that names the icon, desktop entry and metainfo files under share; a mismatch
// with the package shows up as a missing file.
constexpr const char* kAppId = "io.github.wordfell.Wordfell";

// ExitStatus keeps -1 when popen fails or the command ends by a signal instead of exiting, so
// callers comparing against 0 fail in both cases.
struct CommandRun {
  int ExitStatus = -1;
  std::string Output;  // standard output and standard error
};

// Runs the command through the shell with standard error appended to standard output, reads
// 4096-byte chunks until end of file, then decodes pclose's wait status into the exit code.
CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    run.Output.append(buffer, got);
  }
  const int status = ::pclose(pipe);
  run.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Single quotes make the shell pass a scratch path with spaces or shell characters as one word.
std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

// Every entry under root with its size and modification time.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Listing(const fs::path& root) {
  // Keys are full path strings; directories and other non-regular entries record size 0, so only
  // their time counts. Comparing two listings catches any entry added, removed, resized or
  // touched.
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> listing;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    listing[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                      entry.last_write_time()};
  }
  return listing;
}

// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const fs::path& path) {
  const std::string bytes = ReadFile(path);
  // A PNG starts with one signature byte and then "PNG"; 24 bytes cover the 8-byte signature, the
  // IHDR length and type, then width at offset 16 and height at 20. Anything shorter or different
  // yields {0, 0}, which fails the size check.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  // Big-endian read: bytes 00 00 01 00 give 0*256^3 + 0 + 1*256 + 0 = 256.
  auto be32 = [&](std::size_t at) {
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return {be32(16), be32(20)};
}

// Polls every 20 ms until the deadline, then checks once more, so a condition met during the last
// sleep still counts.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return condition();
}

// A failed ASSERT here returns only from this helper; the test is marked failed but its caller
// carries on.
void Xdotool(const std::string& display, const std::string& arguments) {
  const std::string command = "DISPLAY=" + display + " xdotool " + arguments;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class InstalledPackage : public ::testing::Test {
 protected:
  // Runs once for the whole suite, so every test shares one package and one unpacked tree. If any
  // ASSERT here fails, Prefix_ stays empty and SetUp skips each test.
  static void SetUpTestSuite() {
    Scratch_ = new TempWorkDir();
    const fs::path root = Scratch_->Path();
    // An empty WF_PACKAGE counts as unset.
    if (const char* given = std::getenv("WF_PACKAGE"); given != nullptr && *given != '\0') {
      Package_ = fs::absolute(given);
    } else {
      // Packed for /usr as scripts/package.sh packs it, whatever prefix this build has.
      const CommandRun packed = RunCommand(
          "cd " + Quoted(WF_BUILD_DIR) +
          " && cpack -G DEB -D CPACK_PACKAGING_INSTALL_PREFIX=/usr -B " + Quoted(root / "packed"));
      ASSERT_EQ(packed.ExitStatus, 0) << packed.Output;
      // If cpack leaves several .deb files, the last one the iteration meets wins.
      for (const auto& entry : fs::directory_iterator(root / "packed")) {
        if (entry.path().extension() == ".deb") Package_ = entry.path();
      }
    }
    ASSERT_TRUE(fs::is_regular_file(Package_)) << "no package";
    const CommandRun unpacked =
        RunCommand("dpkg -x " + Quoted(Package_) + " " + Quoted(root / "root"));
    ASSERT_EQ(unpacked.ExitStatus, 0) << unpacked.Output;
    // Prefix_ is set only when the game binary sits at usr/games/wordfell, the place every later
    // test relies on.
    if (fs::is_regular_file(root / "root/usr/games/wordfell")) Prefix_ = root / "root/usr";
    ASSERT_FALSE(Prefix_.empty()) << "no /usr/games/wordfell in the package";
  }
  static void TearDownTestSuite() {
    delete Scratch_;
    Scratch_ = nullptr;
  }
  void SetUp() override {
    if (Prefix_.empty()) GTEST_SKIP() << "the package could not be made or unpacked";
  }

  static fs::path Share(const std::string& relative) { return Prefix_ / "share" / relative; }

  // Static so the suite-wide setup and each test see the same scratch directory and paths; the
  // scratch directory is freed in TearDownTestSuite.
  static inline TempWorkDir* Scratch_ = nullptr;
  static inline fs::path Package_;
  static inline fs::path Prefix_;
};

TEST_F(InstalledPackage, IsNamedAndDeclaresItsLibrariesAndFonts) {
  const CommandRun architecture = RunCommand("dpkg --print-architecture");
  ASSERT_EQ(architecture.ExitStatus, 0);
  // Keeps the first output line, e.g. "amd64", so the expected name becomes
  // wordfell_<WF_VERSION>_amd64.deb.
  const std::string arch = architecture.Output.substr(0, architecture.Output.find('\n'));
  EXPECT_EQ(Package_.filename().string(),
            std::string("wordfell_") + WF_VERSION + "_" + arch + ".deb");

  const CommandRun depends = RunCommand("dpkg-deb -f " + Quoted(Package_) + " Depends");
  ASSERT_EQ(depends.ExitStatus, 0) << depends.Output;
  for (const char* package : {"fonts-ipafont-gothic", "fonts-ipafont-mincho", "libsdl2-2.0-0",
                              "libfreetype6", "libfontconfig1", "libjpeg62-turbo", "libc6"}) {
    // A plain substring search, so any mention in the Depends field counts, with or without a
    // version constraint or alternative.
    EXPECT_NE(depends.Output.find(package), std::string::npos)
        << package << " in " << depends.Output;
  }
}

TEST_F(InstalledPackage, HoldsTheProgramsDataMenuEntryIconsMetainfoAndLicences) {
  for (const char* program : {"games/wordfell", "games/wordfell-kit"}) {
    const fs::path path = Prefix_ / program;
    ASSERT_TRUE(fs::is_regular_file(path)) << program;
    // The others-execute bit must be set so any user can start the installed programs.
    EXPECT_NE(fs::status(path).permissions() & fs::perms::others_exec, fs::perms::none);
  }
  for (const char* file :
       {"wordfell/dat/title.bmp", "wordfell/dat/story.c.txt", "wordfell/dat/Marged.txt",
        "wordfell/dat/追加データ.txt", "doc/wordfell/LICENSE", "doc/wordfell/LICENSE-DATA.md",
        "doc/wordfell/CREDITS.md", "doc/wordfell/copyright", "doc/wordfell/changelog.gz",
        "man/man6/wordfell.6.gz", "man/man6/wordfell-kit.6.gz"}) {
    EXPECT_TRUE(fs::is_regular_file(Share(file))) << file;
  }
  for (int size : {48, 128, 256}) {
    const fs::path icon = Share("icons/hicolor/" + std::to_string(size) + "x" +
                                std::to_string(size) + "/apps/" + kAppId + ".png");
    // A missing file or one that is not a PNG gives {0, 0}, which fails against the required
    // square size.
    EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
  }
  const fs::path desktop = Share(std::string("applications/") + kAppId + ".desktop");
  const CommandRun desktop_check = RunCommand("desktop-file-validate " + Quoted(desktop));
  EXPECT_EQ(desktop_check.ExitStatus, 0) << desktop_check.Output;
  // The output must not mention "error" at all, even when the validator exits with 0.
  EXPECT_EQ(desktop_check.Output.find("error"), std::string::npos) << desktop_check.Output;
  const fs::path metainfo = Share(std::string("metainfo/") + kAppId + ".metainfo.xml");
  const CommandRun metainfo_check =
      RunCommand("appstreamcli validate --no-net " + Quoted(metainfo));
  EXPECT_EQ(metainfo_check.ExitStatus, 0) << metainfo_check.Output;

  // The kit's merged word file is the one the game would build and loads as it is.
  const CommandRun check = RunCommand(Quoted(Prefix_ / "games/wordfell-kit") + " words check " +
                                      Quoted(Prefix_ / "share/wordfell"));
  EXPECT_EQ(check.ExitStatus, 0) << check.Output;
  // The word total is fixed for the shipped data, so any change to the data files also changes
  // this expected count.
  EXPECT_NE(check.Output.find("total: 7454 words"), std::string::npos) << check.Output;
}

TEST_F(InstalledPackage, AnswersHelpAndVersion) {
  const CommandRun version = RunCommand(Quoted(Prefix_ / "games/wordfell") + " --version");
  EXPECT_EQ(version.ExitStatus, 0);
  // Only the first line is compared; any lines after it are ignored.
  EXPECT_EQ(version.Output.substr(0, version.Output.find('\n')),
            std::string("wordfell (Wordfell) ") + WF_VERSION);
  const CommandRun help = RunCommand(Quoted(Prefix_ / "games/wordfell-kit") + " --help");
  EXPECT_EQ(help.ExitStatus, 0);
  // rfind from position 0 returns 0 only when the output starts with the usage text.
  EXPECT_EQ(help.Output.rfind("Usage: wordfell-kit ", 0), 0u) << help.Output;
  const CommandRun game_help = RunCommand(Quoted(Prefix_ / "games/wordfell") + " --help");
  EXPECT_EQ(game_help.ExitStatus, 0);
  for (const char* named :
       {"Ctrl+plus", "F11", "Esc", "/share/wordfell/dat", "~/.local/share/wordfell/save.dat",
        "~/.config/wordfell/settings.ini"}) {
    EXPECT_NE(game_help.Output.find(named), std::string::npos) << named << "\n" << game_help.Output;
  }
}

TEST_F(InstalledPackage, DebiansCheckerFindsNoErrorOrWarning) {
  // With --fail-on none the exit status reports only whether lintian ran; its findings are
  // gathered below from lines tagged "E: " or "W: ".
  const CommandRun lintian = RunCommand("lintian --fail-on none " + Quoted(Package_));
  ASSERT_EQ(lintian.ExitStatus, 0) << lintian.Output;
  std::string problems;
  for (std::size_t start = 0; start < lintian.Output.size();) {
    std::size_t end = lintian.Output.find('\n', start);
    // A last line without a trailing newline still ends at the output's end, so it is checked too.
    if (end == std::string::npos) end = lintian.Output.size();
    const std::string line = lintian.Output.substr(start, end - start);
    if (line.starts_with("E: ") || line.starts_with("W: ")) problems += line + "\n";
    start = end + 1;
  }
  EXPECT_EQ(problems, "");

  // The manual pages format without a warning.
  for (const char* page : {"wordfell.6.gz", "wordfell-kit.6.gz"}) {
    const CommandRun man =
        RunCommand("MANWIDTH=80 man --warnings -l " +
                   Quoted(Share(std::string("man/man6/") + page)) + " 2>&1 >/dev/null");
    EXPECT_EQ(man.ExitStatus, 0) << page;
    EXPECT_EQ(man.Output, "") << page;
  }
}

TEST_F(InstalledPackage, RunsFromAnyFolderAndSavesOnlyInThePlayersFolder) {
  XvfbServer server;
  ASSERT_TRUE(server.Ready()) << "Xvfb did not start";
  const fs::path player = Scratch_->Path() / "player";
  const fs::path data_home = player / "xdg-data";
  const fs::path elsewhere = player / "elsewhere";
  fs::create_directories(player / "home");
  fs::create_directories(elsewhere);
  // Snapshot of the unpacked tree, compared after the run to prove the game wrote nothing beside
  // its installed data.
  const auto installed_before = Listing(Scratch_->Path() / "root");

  // The expected title: the installed picture, decoded by the game's own loader.
  HeadlessPlatform decoder;
  const Picture title = decoder.LoadBmp(Share("wordfell/dat/title.bmp").string());
  ASSERT_EQ(title.Width, 600);
  std::vector<std::uint32_t> expected;
  // Each B, G, R triple becomes 0xRRGGBB in the picture's pixel order; B=0x10, G=0x20, R=0x30
  // gives 0x302010.
  for (std::size_t i = 0; i + 2 < title.Bgr.size(); i += 3) {
    expected.push_back((title.Bgr[i + 2] << 16) | (title.Bgr[i + 1] << 8) | title.Bgr[i]);
  }

  const fs::path output = player / "output.txt";
  // The working directory is an empty unrelated folder, HOME and XDG_DATA_HOME point into the
  // scratch player folder, and the data directory is the installed share tree, so any write
  // outside these shows up in the checks at the end.
  GameProcess game((Prefix_ / "games/wordfell").string(), elsewhere, server.Name(),
                   {"HOME=" + (player / "home").string(), "XDG_DATA_HOME=" + data_home.string(),
                    "WORDFELL_DATA_DIR=" + Share("wordfell").string()},
                   output);
  const auto window = FindWindowOfProcess(server.Connection(), game.Pid(), 15s);
  ASSERT_TRUE(window) << "the game window did not appear";
  // The blink swaps only pure red and yellow; nearly all of the picture must match.
  EXPECT_TRUE(WaitFor(
      [&] {
        const auto shown = GrabWindow(server.Connection(), *window, 600, 450);
        std::size_t same = 0;
        for (std::size_t i = 0; i < shown.size() && i < expected.size(); ++i) {
          same += shown[i] == expected[i];
        }
        // Integer form of a 95 percent match: for 600 by 450 = 270000 pixels, at least 256500 must
        // agree.
        return same * 100 >= expected.size() * 95;
      },
      10s))
      << "the title picture was not shown";

  const std::string id = std::to_string(*window);
  // A click at (300, 30) on the title leads a new game to the range settings.
  Xdotool(server.Name(), "mousemove --window " + id + " 300 30 click 1");
  // Level 4 lies outside the new game's range 1..3: its top row is paled.
  ASSERT_TRUE(WaitFor(
      [&] {
        // Index 50*600+360 = 30360 is the pixel at x=360, y=50 in a 600-wide grab.
        return GrabWindow(server.Connection(), *window, 600, 450)[50 * 600 + 360] == 0xEEEEEE;
      },
      5s))
      << "no range settings";

  // Closing the window brings up the save message box; the pause lets it appear before Return is
  // sent.
  SendDeleteWindow(server.Connection(), *window);
  std::this_thread::sleep_for(500ms);
  Xdotool(server.Name(), "key Return");  // "セーブします。"
  ASSERT_TRUE(WaitFor([&] { return fs::exists(data_home / "wordfell" / "save.dat"); }, 10s))
      << "no save in $XDG_DATA_HOME/wordfell";
  std::this_thread::sleep_for(300ms);
  Xdotool(server.Name(), "key Return");  // "セーブしました。"
  const std::optional<int> status = game.WaitForExit(15s);
  ASSERT_TRUE(status) << "the game did not end after the last box";
  EXPECT_EQ(*status, 0);

  // A complete save has a fixed size, so any other size means a cut or wrong-format file.
  EXPECT_EQ(fs::file_size(data_home / "wordfell" / "save.dat"), 110102u);
  // A rebuilt word file would be written under the data home; the installed one must be loaded as
  // it is.
  EXPECT_FALSE(fs::exists(data_home / "wordfell" / "dat")) << "the installed word file was rebuilt";
  EXPECT_TRUE(fs::is_empty(elsewhere)) << "the working directory was written";
  EXPECT_EQ(Listing(Scratch_->Path() / "root"), installed_before)
      << "something was written beside the installed data";
  EXPECT_EQ(ReadFile(output), "") << "the game printed something";
}

}  // namespace
}  // namespace wf::test
