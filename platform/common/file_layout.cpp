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
  return IsAbsolute(variable) ? variable : Join(home, fallback);
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

// The path with every link resolved, or empty when some part of it does not exist.
std::string Resolved(const std::string& path) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::canonical(path.empty() ? "." : path, error);
  return error ? std::string() : resolved.string();
}

bool IsInside(const std::string& resolved, const std::string& folder) {
  const std::string root = Resolved(folder);
  if (resolved.empty() || root.empty()) return false;
  if (root == "/") return true;
  return resolved == root ||
         (resolved.size() > root.size() && resolved.compare(0, root.size(), root) == 0 &&
          resolved[root.size()] == '/');
}

std::string FolderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

std::string_view CompiledDataDir() {
  return WF_INSTALLED_DATA_DIR;
}

LayoutEnvironment ProcessEnvironment() {
  LayoutEnvironment environment;
  environment.data_dir = Variable("WORDFELL_DATA_DIR");
  environment.xdg_data_home = Variable("XDG_DATA_HOME");
  environment.xdg_config_home = Variable("XDG_CONFIG_HOME");
  environment.home = Variable("HOME");
  if (!IsAbsolute(environment.home)) {
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir) {
      environment.home = entry->pw_dir;
    }
  }
  std::error_code ignored;
  environment.working_dir = std::filesystem::current_path(ignored).string();
  return environment;
}

FileLayout InstalledLayout(const LayoutEnvironment& environment) {
  FileLayout layout;
  layout.installed = true;
  layout.data_dir = std::string(CompiledDataDir());
  if (!environment.data_dir.empty()) {
    layout.data_dir = IsAbsolute(environment.data_dir)
                          ? environment.data_dir
                          : Join(environment.working_dir, environment.data_dir);
  }
  // Without any home the folders fall back to the root rather than the working directory,
  // which in the installed layout may be anywhere.
  const std::string home = IsAbsolute(environment.home) ? environment.home : std::string("/");
  layout.user_dir = Join(BaseFolder(environment.xdg_data_home, home, ".local/share"), kAppFolder);
  layout.settings_path = Join(
      Join(BaseFolder(environment.xdg_config_home, home, ".config"), kAppFolder), kSettingsFile);
  return layout;
}

std::string RelativeHostPath(std::string_view cp932_path) {
  std::string path = ToUtf8(cp932_path);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

std::string ConfinedPath(std::string_view relative) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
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
  if (!layout.installed) return RelativeHostPath(cp932_path);
  const std::string relative = ConfinedPath(RelativeHostPath(cp932_path));
  std::string own = Join(layout.user_dir, relative);
  if (Exists(own)) return own;
  std::string installed = Join(layout.data_dir, relative);
  return Exists(installed) ? installed : own;
}

std::string WritePathIn(const FileLayout& layout, std::string_view cp932_path) {
  if (!layout.installed) return RelativeHostPath(cp932_path);
  return Join(layout.user_dir, ConfinedPath(RelativeHostPath(cp932_path)));
}

bool ResolvesInsideReadFolders(const FileLayout& layout, const std::string& host_path) {
  if (!layout.installed) return true;
  const std::string resolved = Resolved(host_path);
  if (resolved.empty()) return true;
  return IsInside(resolved, layout.user_dir) || IsInside(resolved, layout.data_dir);
}

bool FolderInsideWriteFolders(const FileLayout& layout, const std::string& host_path) {
  const std::string folder = Resolved(FolderOf(host_path));
  if (!layout.installed) return IsInside(folder, ".");
  return IsInside(folder, layout.user_dir) || IsInside(folder, FolderOf(layout.settings_path));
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
  if (current_layout.installed) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  }
  return path;
}

std::string HostSettingsPath() {
  return current_layout.installed ? current_layout.settings_path : std::string(kSettingsFile);
}

void ChooseFileLayout() {
  std::error_code ignored;
  if (std::filesystem::is_regular_file(RelativeHostPath(txt::kTitlePicturePath), ignored)) {
    SetFileLayout(FileLayout{});
  } else {
    SetFileLayout(InstalledLayout(ProcessEnvironment()));
  }
}

}  // namespace wf
