// save show, save check.
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "game/game_data.h"
#include "game/game_data_check.h"
#include "game/word_tables.h"
#include "platform/platform.h"
#include "support/save_file.h"
#include "texts.h"
#include "tools/kit/kit_commands.h"

namespace wf::kit {
namespace {

const char* ScreenStateName(int state) {
  static const char* const kNames[] = {"title",  "stage select",  "stage intro", "question",
                                       "answer", "dead",          "nightfall",   "stage clear",
                                       "story",  "range settings"};
  return state >= 1 && state <= 10 ? kNames[state - 1] : "(no such state)";
}

// Entries 1..count of the pool or the missed list as "stage:word", ten to a line.
template <typename WordAt, typename StageAt>
void PrintEntries(const char* name, int count, WordAt word_at, StageAt stage_at) {
  std::cout << name << ": " << count << " entries";
  const int shown = count < 0 ? 0 : (count > kMaxPoolEntries ? kMaxPoolEntries : count);
  for (int k = 1; k <= shown; ++k) {
    std::cout << (k % 10 == 1 ? "\n  " : " ") << static_cast<int>(stage_at(k)) << ':' << word_at(k);
  }
  std::cout << '\n';
}

void PrintRecord(const GameData& d) {
  std::cout << "ScreenState: " << int{d.ScreenState} << ' ' << ScreenStateName(d.ScreenState)
            << '\n';
  std::cout << "Stage: " << int{d.Stage} << '\n';
  std::cout << "Levels: " << int{d.LevelFrom} << ".." << int{d.LevelTo} << '\n';
  std::cout << "Graded: " << int{d.Graded} << '\n';
  std::cout << "HP: " << std::int32_t{d.HP} << '\n';
  std::cout << "KnownCount: " << std::int32_t{d.KnownCount} << '\n';
  std::cout << "QuestionIndex: " << std::int32_t{d.QuestionIndex} << '\n';
  std::cout << "QuestionStage: " << int{d.QuestionStage} << '\n';
  std::cout << "CorrectChoice: " << std::int32_t{d.CorrectChoice} << '\n';
  std::cout << "Choices:";
  for (int k = 1; k <= kChoiceCount; ++k) std::cout << ' ' << std::int32_t{d.Choices[k - 1]};
  std::cout << '\n';
  PrintEntries(
      "Pool", d.PoolCount, [&](int k) { return std::int32_t{d.PoolWord[k - 1]}; },
      [&](int k) { return d.PoolStage[k - 1]; });
  PrintEntries(
      "Missed", d.MissedCount, [&](int k) { return std::int32_t{d.MissedWord[k - 1]}; },
      [&](int k) { return d.MissedStage[k - 1]; });
  std::cout << "Cleared stages:";
  for (int b = 1; b <= kBattleStageCount; ++b) {
    if (d.Stages[b - 1].Cleared != 0) std::cout << ' ' << b;
  }
  std::cout << '\n';
  // How many of each source stage's words have each life (0 = sealed).
  for (int s = 1; s <= kSourceStageCount; ++s) {
    std::map<int, int> lives;
    for (int n = 1; n <= StageWordCount[s - 1]; ++n) ++lives[d.Stages[s - 1].WordLife[n - 1]];
    std::cout << "Word lives, source stage " << s << ":";
    for (const auto& [life, count] : lives) std::cout << ' ' << count << " at " << life;
    std::cout << '\n';
  }
}

}  // namespace

int ShowSave(const std::filesystem::path& file) {
  auto record = std::make_unique<GameData>();
  const std::string path = file.string();
  std::string result = SaveFile::LoadDataFrom(path, record.get(), kGameDataSizeVer3);
  const char* version = "Ver3";
  if (result != txt::kSuccess) {
    const std::string ver3_result = result;
    result = SaveFile::LoadDataFrom(path, record.get(), kGameDataSizeVer2);
    version = "Ver2 (shown with the level range 1..5 it is converted to)";
    record->LevelFrom = 1;
    record->LevelTo = 5;
    if (result != txt::kSuccess) {
      std::cout << "version: none (as Ver3: " << ToUtf8(ver3_result)
                << "; as Ver2: " << ToUtf8(result) << ")\n";
      return 1;
    }
  }
  std::cout << "version: " << version << '\n';
  PrintRecord(*record);
  const std::string impossible = FindImpossibleField(*record);
  std::cout << "fields: " << (impossible.empty() ? "all usable" : "impossible: " + impossible)
            << '\n';
  return 0;
}

int CheckSave(const std::filesystem::path& file) {
  auto record = std::make_unique<GameData>();
  std::string reason;
  const std::string result = LoadCheckedGameData(file.string(), *record, &reason);
  if (result == txt::kSuccess) {
    std::cout << "loadable Ver3 save\n";
    return 0;
  }
  // The game reads a file that is no Ver3 save as Ver2 and converts it.
  std::string ver2_reason;
  const std::string ver2_result = LoadCheckedVer2GameData(file.string(), *record, &ver2_reason);
  if (ver2_result == txt::kSuccess) {
    std::cout << "loadable Ver2 save: the game converts it to Ver3 with the level range 1..5 and "
                 "keeps the old file as saveVer2.dat\n";
    return 0;
  }
  if (!ver2_reason.empty()) {
    std::cout << ToUtf8(ver2_result) << '\n';
    std::cout << "Ver2 save with an impossible field: " << ver2_reason << '\n';
    return 1;
  }
  std::cout << ToUtf8(result) << '\n';
  if (!reason.empty()) std::cout << "impossible field: " << reason << '\n';
  return 1;
}

}  // namespace wf::kit
