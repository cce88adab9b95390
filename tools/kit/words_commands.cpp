// words build, words check.
#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/merged_file_builder.h"
#include "game/merged_file_loader.h"
#include "game/word_tables.h"
#include "platform/common/cp932_decoder.h"
#include "platform/platform.h"
#include "support/string_helpers.h"
#include "support/text_file.h"
#include "texts.h"
#include "tools/kit/kit_commands.h"

namespace wf::kit {
namespace {

// Words per level and "★不一致" meanings of the merged file just written under dir.
int PrintBuildSummary(const std::filesystem::path& dir) {
  TextLines text;
  const std::string result = TextFile::ReadLineViews(txt::kMergedFilePath, 8001, text);
  if (result != txt::kSuccess) {
    std::cout << "the merged file was not written: " << ToUtf8(result) << '\n';
    return 1;
  }
  const int count = static_cast<int>(text.Lines.size());
  std::array<int, kLevelCount> per_level{};
  int no_match = 0;
  std::vector<std::string_view> fields;
  for (int i = 0; i < count; ++i) {
    StringHelpers::SplitViews(text.Lines[static_cast<std::size_t>(i)], "\t", fields);
    if (fields.size() != 3 || fields[0].size() != 1) continue;
    const int level = fields[0][0] - '0';
    if (level >= 1 && level <= kLevelCount) ++per_level[static_cast<std::size_t>(level - 1)];
    if (fields[2] == txt::kNoMatch) ++no_match;
  }
  std::cout << "wrote " << (dir / HostPath(txt::kMergedFilePath)).string() << ": " << count
            << " words\n";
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

// A meaning longer than this runs past what a question row's strip can pan to.
constexpr std::size_t kMaxRowMeaningBytes = 256;

// Reports every line of the word files that is not code page 932 text (a file saved as UTF-8,
// for one) and every merged meaning too long for a question row; returns the number of lines
// that are not code page 932. Files are named under dir as the user gave it.
int ReportWordFileText(const std::filesystem::path& dir) {
  int bad_lines = 0;
  for (const std::string_view file_name : {txt::kMergedFilePath, txt::kVocabularyFilePath,
                                           txt::kDictionaryFilePath, txt::kAdditionalFilePath}) {
    std::ifstream in(HostPath(file_name), std::ios::binary);
    const std::string named = (dir / HostPath(file_name)).string();
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!IsCp932Text(line)) {
        ++bad_lines;
        std::cout << named << ":" << number << ": not code page 932 text\n";
      }
      if (file_name != txt::kMergedFilePath) continue;
      const std::size_t meaning_at = line.find('\t', line.find('\t') + 1);
      if (meaning_at != std::string::npos && line.size() - meaning_at - 1 > kMaxRowMeaningBytes) {
        std::cout << named << ":" << number << ": warning: the meaning has "
                  << line.size() - meaning_at - 1 << " bytes; a question row shows at most "
                  << kMaxRowMeaningBytes << "\n";
      }
    }
  }
  return bad_lines;
}

}  // namespace

int PrintLoadFailure(const LoadReport& report, const std::filesystem::path& folder) {
  std::string caption = ToUtf8(report.Caption);
  if (!folder.empty() && caption.starts_with("dat\\")) {
    std::replace(caption.begin(), caption.end(), '\\', '/');
    caption = (folder / caption).string();
  }
  std::string text;
  for (const char c : ToUtf8(report.Message)) {
    if (c != '\r') text += c;
  }
  std::cerr << caption << ": " << text << '\n';
  return 1;
}

int BuildWords(const std::filesystem::path& dir) {
  return InDirectory(dir, [&dir] {
    auto words = std::make_unique<WordTables>();
    LoadReport report;
    if (!BuildMergedFile(*words, report)) return PrintLoadFailure(report, dir);
    return PrintBuildSummary(dir);
  });
}

std::string MergedFileAdvice(const std::filesystem::path& dir) {
  std::string folder = "DIR";
  if (!dir.empty() && !ToCp932(dir.string(), folder)) folder = "DIR";
  return "wordfell-kit words build " + folder + " builds it from the word sources.";
}

int CheckWords(const std::filesystem::path& dir) {
  return InDirectory(dir, [&dir] {
    // Every bad line first: the load stops at the first one.
    const int bad_lines = ReportWordFileText(dir);
    auto words = std::make_unique<WordTables>();
    LoadReport report;
    if (!LoadMergedFileFrom(txt::kMergedFilePath, MergedFileAdvice(dir), *words, report)) {
      return PrintLoadFailure(report, dir);
    }
    int total = 0;
    for (int s = 1; s <= kSourceStageCount; ++s) {
      const int count = (*words)[static_cast<std::size_t>(s - 1)].Count;
      total += count;
      std::cout << "stage " << s << " (level " << StageLevel[s - 1] << "): " << count << " words\n";
    }
    std::cout << "total: " << total << " words\n";
    return bad_lines == 0 ? 0 : 1;
  });
}

}  // namespace wf::kit
