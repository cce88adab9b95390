// The commands of wordfell-kit. Each returns the process exit status: 0 success, 1 failure.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/word_tables.h"

namespace wf::kit {

int BuildWords(const std::filesystem::path& dir);
int CheckWords(const std::filesystem::path& dir);
int ShowSave(const std::filesystem::path& file);
int CheckSave(const std::filesystem::path& file);
int EncryptStory(const std::filesystem::path& source, const std::filesystem::path& out);
int CheckStory(const std::filesystem::path& file);
// save report / save export; arguments are those after the command name. Bad arguments: 2.
int RunProgressCommand(std::string_view command, const std::vector<std::string_view>& arguments);
// story decrypt FILE [--key TEXT | --key-hex HEX]: the lines, or the reader's error (exit 1);
// arguments that do not fit that form exit 2. Without a key option the game's key is used.
int DecryptStory(const std::vector<std::string_view>& arguments);

// What the kit says to do about a merged word file that does not load (code page 932), dir
// as the user gave it (empty: the player's own folder).
std::string MergedFileAdvice(const std::filesystem::path& dir);

// Prints a failure of reading the word files as the game's box would say it ("caption: text",
// UTF-8) to standard error, a game file under dat\ named as a file under folder as the user
// gave it (empty: as the game names it); returns the exit status 1.
int PrintLoadFailure(const LoadReport& report, const std::filesystem::path& folder = {});

// Runs work with dir as the working directory, restoring the old one afterwards.
template <typename Work>
int InDirectory(const std::filesystem::path& dir, Work work) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  const int status = work();
  std::filesystem::current_path(previous);
  return status;
}

}  // namespace wf::kit
