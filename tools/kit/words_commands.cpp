// words build, words check.
#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "game/merged_file_builder.h"
#include "game/merged_file_loader.h"
#include "game/word_tables.h"
#include "shell/application.h"
#include "support/string_helpers.h"
#include "support/text_file.h"
#include "texts.h"
#include "tools/kit/kit_commands.h"

namespace wf::kit {
namespace {

// Words per level and "★不一致" meanings of the merged file just written.
int PrintBuildSummary() {
  LineArray lines(8001);
  int count = 0;
  const std::string result = TextFile::InTextSet(txt::kMergedFilePath, lines, count);
  if (result != txt::kSuccess) {
    std::cout << "the merged file was not written: " << ToUtf8(result) << '\n';
    return 1;
  }
  std::array<int, kLevelCount> per_level{};
  int no_match = 0;
  std::vector<std::string_view> fields;
  for (int i = 0; i < count; ++i) {
    StringHelpers::SplitViews(lines[static_cast<std::size_t>(i)], "\t", fields);
    if (fields.size() != 3 || fields[0].size() != 1) continue;
    const int level = fields[0][0] - '0';
    if (level >= 1 && level <= kLevelCount) ++per_level[static_cast<std::size_t>(level - 1)];
    if (fields[2] == txt::kNoMatch) ++no_match;
  }
  std::cout << "wrote " << ToUtf8(txt::kMergedFilePath) << ": " << count << " words\n";
  bool counts_fit = true;
  for (int level = 1; level <= kLevelCount; ++level) {
    int needed = 0;
    for (int s = 1; s <= kSourceStageCount; ++s) {
      if (StageLevel[s - 1] == level) needed += StageWordCount[s - 1];
    }
    const int have = per_level[static_cast<std::size_t>(level - 1)];
    counts_fit = counts_fit && have == needed;
    std::cout << "level " << level << ": " << have << " words (the game needs " << needed << ")\n";
  }
  std::cout << ToUtf8(txt::kNoMatch) << ": " << no_match << '\n';
  if (!counts_fit) std::cout << "warning: the game will refuse these word counts\n";
  return 0;
}

}  // namespace

int BuildWords(const std::filesystem::path& dir) {
  return InDirectory(dir, [] {
    LoadAborted = false;
    BuildMergedFile();
    if (LoadAborted) return ExitStatus() != 0 ? ExitStatus() : 1;
    return PrintBuildSummary();
  });
}

int CheckWords(const std::filesystem::path& dir) {
  return InDirectory(dir, [] {
    LoadAborted = false;
    LoadMergedFile();
    if (LoadAborted) return ExitStatus() != 0 ? ExitStatus() : 1;
    int total = 0;
    for (int s = 1; s <= kSourceStageCount; ++s) {
      const int count = Dictionaries[static_cast<std::size_t>(s - 1)].Count;
      total += count;
      std::cout << "stage " << s << " (level " << StageLevel[s - 1] << "): " << count << " words\n";
    }
    std::cout << "total: " << total << " words\n";
    return 0;
  });
}

}  // namespace wf::kit
