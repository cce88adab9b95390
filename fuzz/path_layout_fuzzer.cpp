// Game paths and environment values through the file layout: whatever bytes a story or a
// player's environment holds, a path stays inside its folder and the installed data are never
// the place a write goes to.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_work_dir.h"
#include "platform/common/file_layout.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// No empty, "." or ".." part, no leading or trailing "/".
void RequireConfined(const std::string& path) {
  Require(path.empty() || (path.front() != '/' && path.back() != '/'));
  std::size_t at = 0;
  while (at < path.size()) {
    std::size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(at, end - at);
    Require(!part.empty() && part != "." && part != "..");
    at = end + 1;
  }
}

// The path is the folder itself or a confined path below it.
void RequireInside(const std::string& path, const std::string& folder) {
  if (path == folder) return;
  Require(StartsWith(path, folder + "/"));
  RequireConfined(path.substr(folder.size() + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wf::fuzz::FuzzHost();
  FuzzedDataProvider input(data, size);
  wf::LayoutEnvironment environment;
  environment.DataDir = input.ConsumeRandomLengthString(64);
  environment.XdgDataHome = input.ConsumeRandomLengthString(64);
  environment.XdgConfigHome = input.ConsumeRandomLengthString(64);
  environment.Home = input.ConsumeRandomLengthString(64);
  environment.WorkingDir = "/work";
  const std::string game_path = input.ConsumeRemainingBytesAsString();

  const wf::FileLayout from_environment = wf::InstalledLayout(environment);
  Require(from_environment.Installed);
  Require(StartsWith(from_environment.UserDir, "/"));
  Require(StartsWith(from_environment.DataDir, "/"));
  Require(from_environment.SettingsPath.ends_with("/wordfell/settings.ini"));

  // The portable layout keeps the path as it is, but for its separators.
  const std::string relative = wf::RelativeHostPath(game_path);
  Require(relative.find('\\') == std::string::npos);
  Require(wf::ReadPathIn(wf::FileLayout{}, game_path) == relative);
  Require(wf::WritePathIn(wf::FileLayout{}, game_path) == relative);

  const std::string confined = wf::ConfinedPath(relative);
  RequireConfined(confined);
  Require(wf::ConfinedPath(confined) == confined);

  // Real folders under the fuzzer's working directory: one installed file, one own file.
  static const wf::FileLayout layout = [] {
    const std::filesystem::path here = std::filesystem::current_path();
    wf::FileLayout scratch;
    scratch.Installed = true;
    scratch.DataDir = (here / "installed").string();
    scratch.UserDir = (here / "own").string();
    std::filesystem::create_directories(here / "installed" / "dat");
    std::filesystem::create_directories(here / "own" / "dat");
    std::ofstream(here / "installed" / "dat" / "title.bmp") << "x";
    std::ofstream(here / "own" / "save.dat") << "x";
    return scratch;
  }();
  const std::string write = wf::WritePathIn(layout, game_path);
  RequireInside(write, layout.UserDir);
  const std::string read = wf::ReadPathIn(layout, game_path);
  if (StartsWith(read, layout.DataDir + "/") || read == layout.DataDir) {
    RequireInside(read, layout.DataDir);
    std::error_code ignored;
    Require(!std::filesystem::exists(write, ignored));
  } else {
    Require(read == write);
  }
  return 0;
}
