/*
 * Decides where the game's file paths point on the host. If the title picture is found relative to
 * the working directory, the layout is portable: paths stay relative and only become UTF-8 with
 * slashes. Otherwise the layout is installed: data comes from a folder set at build time or by the
 * environment, and user files and settings go under the XDG folders. In an installed layout, reads
 * prefer the user's copy over the installed one, and writes always land in the user folder.
 * ChooseFileLayout sets the process-wide layout that HostPath and the other host functions read.
 * Before it runs, those functions see a default FileLayout, the same one the portable choice sets.
 */
#include "platform/common/file_layout.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/platform.h"
#include "texts.h"

#ifndef WF_INSTALLED_DATA_DIR
#define WF_INSTALLED_DATA_DIR "/usr/local/share/wordfell"
#endif

namespace wf {
namespace {

constexpr std::string_view kAppFolder = "wordfell";
constexpr std::string_view kSettingsFile = "settings.ini";

FileLayout current_layout;

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

bool IsAbsolute(const std::string& path) {
  return !path.empty() && path.front() == '/';
}

std::string Join(std::string_view folder, std::string_view relative) {
  std::string joined(folder);
  if (relative.empty()) return joined;
  if (joined.empty() || joined.back() != '/') joined += '/';
  joined += relative;
  return joined;
}

// An XDG base folder: the variable when it is absolute, else the fallback under home.
std::string BaseFolder(const std::string& variable, const std::string& home,
                       std::string_view fallback) {
  // A relative XDG_DATA_HOME such as "data" is ignored, and the folder under home is used instead.
  return IsAbsolute(variable) ? variable : Join(home, fallback);
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

// The path with every link resolved, or empty when some part of it does not exist.
std::string Resolved(const std::string& path) {
  std::error_code error;
  const std::filesystem::path resolved =
      std::filesystem::canonical(path.empty() ? "." : path, error);
  return error ? std::string() : resolved.string();
}

bool IsInside(const std::string& resolved, const std::string& folder) {
  const std::string root = Resolved(folder);
  if (resolved.empty() || root.empty()) return false;
  // Every absolute path lies under "/". The separator test below would wrongly reject it, since it
  // looks for a "/" after the root.
  if (root == "/") return true;
  // A "/" must follow the prefix, so "/data/wfx" is not counted as inside "/data/wf".
  return resolved == root ||
         (resolved.size() > root.size() && resolved.compare(0, root.size(), root) == 0 &&
          resolved[root.size()] == '/');
}

std::string FolderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent, so its folder is the working directory.
  return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

std::string_view CompiledDataDir() {
  return WF_INSTALLED_DATA_DIR;
}

LayoutEnvironment ProcessEnvironment() {
  LayoutEnvironment environment;
  environment.DataDir = Variable("WORDFELL_DATA_DIR");
  environment.XdgDataHome = Variable("XDG_DATA_HOME");
  environment.XdgConfigHome = Variable("XDG_CONFIG_HOME");
  environment.Home = Variable("HOME");
  if (!IsAbsolute(environment.Home)) {
    // If HOME is unset or relative, the home folder comes from the password database.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir) {
      environment.Home = entry->pw_dir;
    }
  }
  std::error_code ignored;
  environment.WorkingDir = std::filesystem::current_path(ignored).string();
  return environment;
}

FileLayout InstalledLayout(const LayoutEnvironment& environment) {
  FileLayout layout;
  layout.Installed = true;
  layout.DataDir = std::string(CompiledDataDir());
  // A relative WORDFELL_DATA_DIR is taken against the working directory at start-up.
  if (!environment.DataDir.empty()) {
    layout.DataDir = IsAbsolute(environment.DataDir)
                         ? environment.DataDir
                         : Join(environment.WorkingDir, environment.DataDir);
  }
  // Without any home the folders fall back to the root rather than the working directory,
  // which in the installed layout may be anywhere.
  const std::string home = IsAbsolute(environment.Home) ? environment.Home : std::string("/");
  // For example, with home "/home/u" and no XDG variables, the user folder is
  // "/home/u/.local/share/wordfell". The settings path is then
  // "/home/u/.config/wordfell/settings.ini".
  layout.UserDir = Join(BaseFolder(environment.XdgDataHome, home, ".local/share"), kAppFolder);
  layout.SettingsPath =
      Join(Join(BaseFolder(environment.XdgConfigHome, home, ".config"), kAppFolder), kSettingsFile);
  return layout;
}

std::string RelativeHostPath(std::string_view cp932_path) {
  std::string path = ToUtf8(cp932_path);
  for (char& c : path) {
    // This runs after the conversion to UTF-8, so the trail byte of a two-byte character can no
    // longer be mistaken for a backslash.
    if (c == '\\') c = '/';
  }
  return path;
}

std::string ConfinedPath(std::string_view relative) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  // The <= handles the part after the last slash. "a/../../b/./c" becomes "b/c": a ".." with
  // nothing to drop is ignored, and "." and empty parts are skipped. A leading slash only adds an
  // empty part, so the result is always relative.
  while (at <= relative.size()) {
    std::size_t end = relative.find('/', at);
    if (end == std::string_view::npos) end = relative.size();
    const std::string_view part = relative.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string confined;
  for (const std::string_view part : parts) {
    if (!confined.empty()) confined += '/';
    confined += part;
  }
  return confined;
}

std::string ReadPathIn(const FileLayout& layout, std::string_view cp932_path) {
  // The portable layout reads relative paths as given, without confining them.
  if (!layout.Installed) return RelativeHostPath(cp932_path);
  const std::string relative = ConfinedPath(RelativeHostPath(cp932_path));
  std::string own = Join(layout.UserDir, relative);
  if (Exists(own)) return own;
  std::string installed = Join(layout.DataDir, relative);
  // If neither copy exists, the path in the user folder is returned.
  return Exists(installed) ? installed : own;
}

std::string WritePathIn(const FileLayout& layout, std::string_view cp932_path) {
  if (!layout.Installed) return RelativeHostPath(cp932_path);
  return Join(layout.UserDir, ConfinedPath(RelativeHostPath(cp932_path)));
}

bool ResolvesInsideReadFolders(const FileLayout& layout, const std::string& host_path) {
  if (!layout.Installed) return true;
  const std::string resolved = Resolved(host_path);
  // A path that cannot be resolved, for instance one that does not exist yet, is accepted.
  if (resolved.empty()) return true;
  return IsInside(resolved, layout.UserDir) || IsInside(resolved, layout.DataDir);
}

bool FolderInsideWriteFolders(const FileLayout& layout, const std::string& host_path) {
  const std::string folder = Resolved(FolderOf(host_path));
  // In the portable layout, the file's folder must lie inside the working directory.
  if (!layout.Installed) return IsInside(folder, ".");
  // The settings folder is accepted for writes as well as the user folder.
  return IsInside(folder, layout.UserDir) || IsInside(folder, FolderOf(layout.SettingsPath));
}

const FileLayout& CurrentFileLayout() {
  return current_layout;
}

void SetFileLayout(const FileLayout& layout) {
  current_layout = layout;
}

std::string HostPath(std::string_view cp932_path) {
  return ReadPathIn(current_layout, cp932_path);
}

std::string HostWritePath(std::string_view cp932_path) {
  std::string path = WritePathIn(current_layout, cp932_path);
  if (current_layout.Installed) {
    std::error_code ignored;
    // Creates any missing folders on the way to the file. Errors are ignored here.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  }
  return path;
}

std::string HostSettingsPath() {
  return current_layout.Installed ? current_layout.SettingsPath : std::string(kSettingsFile);
}

void ChooseFileLayout() {
  std::error_code ignored;
  // The test is against the working directory, the same place every path of the portable layout is
  // read from.
  if (std::filesystem::is_regular_file(RelativeHostPath(txt::kTitlePicturePath), ignored)) {
    SetFileLayout(FileLayout{});
  } else {
    SetFileLayout(InstalledLayout(ProcessEnvironment()));
  }
}

}  // namespace wf
