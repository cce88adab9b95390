// save report, save export: a save's progress figures with its word data, as an HTML page or
// as tab-separated words for a flash-card program.
#include <charconv>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/battle_stages.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/game_data_check.h"
#include "game/merged_file_builder.h"
#include "game/merged_file_loader.h"
#include "game/progress_summary.h"
#include "game/word_tables.h"
#include "platform/platform.h"
#include "texts.h"
#include "tools/kit/kit_commands.h"
#include "tools/kit/progress_report.h"

namespace wf::kit {
namespace {

constexpr int kDefaultMinLife = 3;

constexpr std::string_view kProgressUsage =
    "usage:\n"
    "  wordfell-kit save report [SAVE DIR] [OUT]\n"
    "      the progress of SAVE with the words of DIR/dat as one HTML page, written to OUT,\n"
    "      or to standard output without OUT\n"
    "  wordfell-kit save export [SAVE DIR] [--min-life N] [--level L]\n"
    "      the words of the save's level range whose life is at least N (default 3; 0 takes\n"
    "      sealed words too), of level L only if given, as tab-separated UTF-8 on standard\n"
    "      output\n"
    "Without SAVE and DIR both take the player's own save and data where the game keeps them\n"
    "(the working directory when it holds dat/title.bmp, else the installed game's).\n";

int BadArguments(std::string_view why) {
  std::cerr << why << '\n' << kProgressUsage;
  return 2;
}

std::optional<int> NumberIn(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// Where the save and the words come from: the files given, or the player's own.
struct ProgressSources {
  std::optional<std::filesystem::path> Save;  // with dir, or neither
  std::optional<std::filesystem::path> Dir;
};

// Loads the words of the current file layout into words: dat/Marged.txt, or when it is
// missing the merged words built in memory from the word sources, as the game would build them
// on its first start. Returns 0 or the exit status of the failure.
int LoadWords(const std::filesystem::path& dir, WordTables& words) {
  LoadReport report;
  std::error_code error;
  if (std::filesystem::is_regular_file(HostPath(txt::kMergedFilePath), error)) {
    LoadMergedFileFrom(txt::kMergedFilePath, MergedFileAdvice(dir), words, report);
  } else {
    std::cerr << "no " << (dir / HostPath(txt::kMergedFilePath)).string()
              << ": using the words built from the word sources, as the game does\n";
    std::string text = BuildMergedText(report);
    if (!report.Failed) LoadMergedText(std::move(text), words, report);
  }
  return report.Failed ? PrintLoadFailure(report, dir) : 0;
}

// Loads the save (Ver3, or Ver2 read as the game converts it) and the words, and builds the
// stage pools of the save's range. Returns 0 or the exit status of the failure.
int LoadSaveAndWords(const ProgressSources& sources, Game& game) {
  std::error_code error;
  if (sources.Dir && !std::filesystem::is_directory(*sources.Dir, error)) {
    return BadArguments("not a directory: " + sources.Dir->string());
  }
  if (!sources.Dir) ChooseFileLayout();
  const std::string save = sources.Save ? sources.Save->string() : HostPath(txt::kSaveFileName);
  if (!std::filesystem::is_regular_file(save, error)) {
    std::cerr << "no such file: " << save << '\n';
    if (!sources.Save) std::cerr << "(no game saved yet; name a save and its data as SAVE DIR)\n";
    return 1;
  }
  auto record = std::make_unique<GameData>();
  std::string reason;
  std::string result = LoadCheckedGameData(save, *record, &reason);
  if (result != txt::kSuccess) {
    std::string ver2_reason;
    if (LoadCheckedVer2GameData(save, *record, &ver2_reason) == txt::kSuccess) {
      result = txt::kSuccess;
    } else if (reason.empty()) {
      reason = ver2_reason;
    }
  }
  if (result != txt::kSuccess) {
    std::cerr << "cannot read the save " << save << ": " << ToUtf8(result);
    if (!reason.empty()) std::cerr << " (" << reason << ")";
    std::cerr << '\n';
    return 1;
  }
  const int status =
      sources.Dir ? InDirectory(*sources.Dir, [&] { return LoadWords(*sources.Dir, game.Words); })
                  : LoadWords({}, game.Words);
  if (status != 0) return status;
  game.Record = *record;
  BuildBattleStages(game.Record, game.BattleStages);
  return 0;
}

int Report(const ProgressSources& sources, const std::optional<std::filesystem::path>& out) {
  auto game = std::make_unique<Game>();
  if (const int status = LoadSaveAndWords(sources, *game); status != 0) return status;
  const std::string html = ProgressReportHtml(
      SummarizeProgress(game->Record, game->BattleStages, game->Words, kReportHardestWords));
  if (!out) {
    std::cout << html;
    return std::cout ? 0 : 1;
  }
  std::ofstream file(*out, std::ios::binary | std::ios::trunc);
  file << html;
  file.close();
  if (!file) {
    std::cerr << "cannot write " << out->string() << '\n';
    return 1;
  }
  std::cerr << "wrote " << out->string() << '\n';
  return 0;
}

// A field as the flash-card import reads it: one holding a double quote is quoted, with its
// quotes doubled (a tab or line break never occurs in the word data).
std::string Field(std::string_view cp932) {
  const std::string text = ToUtf8(cp932);
  if (text.find('"') == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

int Export(const ProgressSources& sources, int min_life, int level) {
  auto game = std::make_unique<Game>();
  if (const int status = LoadSaveAndWords(sources, *game); status != 0) return status;
  const int from = game->Record.LevelFrom;
  const int to = game->Record.LevelTo;
  if (level != 0 && (level < from || level > to)) {
    std::cerr << "level " << level << " is outside the save's range " << from << ".." << to
              << ": no words\n";
  }
  std::cout << "#separator:tab\n#html:false\n#columns:English\tJapanese\tLevel\tLife\tSealed\n"
            << "# Wordfell: levels " << from << ".." << to;
  if (level != 0) std::cout << ", level " << level << " only";
  std::cout << ", words with life " << min_life << " or more\n";
  for (const WordFigures& word : RangeWordsByLife(game->Record, game->Words, min_life, level)) {
    std::cout << Field(word.Word) << '\t' << Field(word.Meaning) << '\t' << word.Level << '\t'
              << word.Life << '\t' << (word.Life == 0 ? "yes" : "no") << '\n';
  }
  return std::cout ? 0 : 1;
}

}  // namespace

int RunProgressCommand(std::string_view command, const std::vector<std::string_view>& arguments) {
  // SAVE DIR come first, both or neither; then OUT for report, the options for export.
  std::size_t named = 0;
  while (named < arguments.size() && !arguments[named].starts_with("--")) ++named;
  const std::size_t most = command == "report" ? 3 : 2;
  if (named == 1) {
    return BadArguments("save " + std::string(command) +
                        " needs SAVE and DIR, or neither for the player's own save");
  }
  if (named > most) return BadArguments("too many arguments");
  ProgressSources sources;
  if (named >= 2) {
    sources.Save = std::filesystem::path(arguments[0]);
    sources.Dir = std::filesystem::path(arguments[1]);
  }
  if (command == "report") {
    if (named < arguments.size()) {
      return BadArguments("unknown argument: " + std::string(arguments[named]));
    }
    std::optional<std::filesystem::path> out;
    if (named == 3) out = std::filesystem::path(arguments[2]);
    return Report(sources, out);
  }
  int min_life = kDefaultMinLife;
  int level = 0;
  for (std::size_t i = named; i < arguments.size(); i += 2) {
    const std::string_view option = arguments[i];
    if (option != "--min-life" && option != "--level") {
      return BadArguments("unknown argument: " + std::string(option));
    }
    if (i + 1 >= arguments.size()) return BadArguments(std::string(option) + " needs a number");
    const std::optional<int> value = option == "--min-life"
                                         ? NumberIn(arguments[i + 1], 0, kMaxWordLife)
                                         : NumberIn(arguments[i + 1], 1, kLevelCount);
    if (!value) {
      return BadArguments(std::string(option) + " takes a number from " +
                          (option == "--min-life" ? "0 to 10" : "1 to 5") + ", not " +
                          std::string(arguments[i + 1]));
    }
    (option == "--min-life" ? min_life : level) = *value;
  }
  return Export(sources, min_life, level);
}

}  // namespace wf::kit
