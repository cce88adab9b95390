// Where the game's files live on the host, and how a game path ("dat\title.bmp", code page 932)
// becomes a host file name for reading or for writing.
//
// Portable layout: every game path is relative to the working directory, read and written
// alike (the checkout's run/ folder, the tools, the tests).
// Installed layout: the game reads a file from the player's folder when it is there and from
// the installed data folder otherwise; it writes only into the player's folder.
#pragma once

#include <string>
#include <string_view>

namespace wf {

struct FileLayout {
  bool Installed = false;
  // Installed layout only, all absolute: the installed data (holds dat/, never written), the
  // player's folder (files that override the installed ones, and everything written), and the
  // settings file.
  std::string DataDir;
  std::string UserDir;
  std::string SettingsPath;
};

// What the installed layout is made of, as the environment gives it. Empty means unset.
struct LayoutEnvironment {
  std::string DataDir;        // $WORDFELL_DATA_DIR: replaces the compiled-in data folder
  std::string XdgDataHome;    // $XDG_DATA_HOME
  std::string XdgConfigHome;  // $XDG_CONFIG_HOME
  std::string Home;           // $HOME
  std::string WorkingDir;     // makes a relative $WORDFELL_DATA_DIR absolute
};

// The installed data folder compiled into the program (<prefix>/share/wordfell).
std::string_view CompiledDataDir();

// The process environment in that form (a missing $HOME falls back to the password entry).
LayoutEnvironment ProcessEnvironment();

// The installed layout for an environment: the player's folder is $XDG_DATA_HOME/wordfell,
// else ~/.local/share/wordfell; the settings file $XDG_CONFIG_HOME/wordfell/settings.ini, else
// ~/.config/wordfell/settings.ini. XDG values that are not absolute are ignored, as the XDG
// base directory rules say.
FileLayout InstalledLayout(const LayoutEnvironment& environment);

// The game path as a host path relative to a folder: code page 932 decoded to UTF-8, "\"
// separators turned into "/".
std::string RelativeHostPath(std::string_view cp932_path);

// A relative host path confined to its folder: empty and "." parts dropped, ".." removing the
// part before it and never climbing above the folder, a leading "/" ignored. Empty when
// nothing is left.
std::string ConfinedPath(std::string_view relative);

// The host file to read and to write for a game path under a layout. Reading in the installed
// layout takes the player's file when one exists, else the installed one when that exists,
// else the player's (where the game would write it). Neither creates anything.
std::string ReadPathIn(const FileLayout& layout, std::string_view cp932_path);
std::string WritePathIn(const FileLayout& layout, std::string_view cp932_path);

// Whether a file may be read under the layout once links are resolved: in the installed layout
// only inside the data folder or the player's folder (a link in either that leads elsewhere is
// refused); in the portable layout anywhere. A missing file passes (its open fails instead).
bool ResolvesInsideReadFolders(const FileLayout& layout, const std::string& host_path);
// Whether the folder of host_path, links resolved, lies inside a folder the game writes to:
// the working directory (portable layout), or the player's folder or the settings file's
// folder (installed layout). A folder that does not exist fails.
bool FolderInsideWriteFolders(const FileLayout& layout, const std::string& host_path);

// The layout HostPath, HostWritePath and HostSettingsPath use (portable until set).
const FileLayout& CurrentFileLayout();
void SetFileLayout(const FileLayout& layout);

}  // namespace wf
