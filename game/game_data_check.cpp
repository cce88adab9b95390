#include "game/game_data_check.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <iterator>
#include <memory>

#include "game/word_tables.h"
#include "support/save_file.h"
#include "texts.h"

namespace wf {
namespace {

// Every word of the five levels: the most a run over all 25 stages can hold.
constexpr int kTotalWordCount = [] {
  int total = 0;
  for (const int count : StageWordCount) total += count;
  return total;
}();

std::string OutsideRange(const std::string& field, long long value, long long low, long long high) {
  return field + " " + std::to_string(value) + " is outside " + std::to_string(low) + ".." +
         std::to_string(high);
}

bool Within(long long value, long long low, long long high) {
  return value >= low && value <= high;
}

// Checks entries 1..count of the question pool or of the missed list.
std::string FindImpossibleEntry(const GameData& data, bool missed_list, int count) {
  for (int k = 1; k <= count; ++k) {
    const int stage = missed_list ? data.MissedStage[k - 1] : data.PoolStage[k - 1];
    const std::int32_t word = missed_list ? data.MissedWord[k - 1] : data.PoolWord[k - 1];
    auto entry = [&](const char* part) {
      return std::string(missed_list ? "Missed" : "Pool") + "[" + std::to_string(k) + "] " + part;
    };
    if (!Within(stage, 1, kSourceStageCount)) {
      return OutsideRange(entry("stage"), stage, 1, kSourceStageCount);
    }
    if (!Within(word, 1, StageWordCount[stage - 1])) {
      return OutsideRange(entry("word"), word, 1, StageWordCount[stage - 1]);
    }
    // A waiting word is alive; answering a sealed one breaks the battle's consistency check.
    const int life = data.Stages[stage - 1].WordLife[word - 1];
    if (life == 0) return OutsideRange(entry("life"), life, 1, kMaxWordLife);
  }
  return {};
}

// A word waits at most once: the pool is filled from distinct words and every answer moves its
// entry from the pool to the missed list or out of both.
std::string FindRepeatedEntry(const GameData& data) {
  auto seen = std::make_unique<std::array<std::bitset<kMaxStageWords>, kSourceStageCount>>();
  auto repeated = [&](bool missed_list, int count) -> std::string {
    for (int k = 1; k <= count; ++k) {
      const int stage = missed_list ? data.MissedStage[k - 1] : data.PoolStage[k - 1];
      const int word = missed_list ? data.MissedWord[k - 1] : data.PoolWord[k - 1];
      auto& marks = (*seen)[static_cast<std::size_t>(stage - 1)];
      if (marks.test(static_cast<std::size_t>(word - 1))) {
        return std::string(missed_list ? "Missed" : "Pool") + "[" + std::to_string(k) +
               "] repeats the waiting word " + std::to_string(stage) + ":" + std::to_string(word);
      }
      marks.set(static_cast<std::size_t>(word - 1));
    }
    return {};
  };
  if (auto bad = repeated(false, data.PoolCount); !bad.empty()) return bad;
  return repeated(true, data.MissedCount);
}

std::string Loaded(const std::string& host_path, std::size_t size, bool ver2, GameData& record,
                   std::string* reason) {
  auto candidate = std::make_unique<GameData>();
  std::string result = SaveFile::LoadDataFrom(host_path, candidate.get(), size);
  if (result != txt::kSuccess) return result;
  if (ver2) {
    candidate->LevelFrom = 1;
    candidate->LevelTo = 5;
  }
  // Reserved bytes are ignored on reading and written as 0.
  std::fill(std::begin(candidate->Reserved1), std::end(candidate->Reserved1), 0);
  std::fill(std::begin(candidate->Reserved2), std::end(candidate->Reserved2), 0);
  const std::string impossible = FindImpossibleField(*candidate);
  if (!impossible.empty()) {
    if (reason != nullptr) *reason = impossible;
    return std::string(txt::kBadData);
  }
  record = *candidate;
  return result;
}

}  // namespace

std::string FindImpossibleField(const GameData& data) {
  constexpr auto kStageSelect = static_cast<std::uint8_t>(Screen::kStageSelect);
  if (!Within(data.ScreenState, kStageSelect, kLastScreen)) {
    return OutsideRange("ScreenState", data.ScreenState, kStageSelect, kLastScreen);
  }
  if (!Within(data.Stage, 1, 26)) return OutsideRange("Stage", data.Stage, 1, 26);
  if (!Within(data.LevelFrom, 1, kLevelCount)) {
    return OutsideRange("LevelFrom", data.LevelFrom, 1, kLevelCount);
  }
  if (!Within(data.LevelTo, data.LevelFrom, kLevelCount)) {
    return OutsideRange("LevelTo", data.LevelTo, data.LevelFrom, kLevelCount);
  }
  const std::int32_t pool_count = data.PoolCount;
  const std::int32_t missed_count = data.MissedCount;
  const std::int32_t known_count = data.KnownCount;
  if (!Within(pool_count, 0, kMaxPoolEntries)) {
    return OutsideRange("PoolCount", pool_count, 0, kMaxPoolEntries);
  }
  if (!Within(missed_count, 0, kMaxPoolEntries)) {
    return OutsideRange("MissedCount", missed_count, 0, kMaxPoolEntries);
  }
  if (!Within(known_count, 0, kMaxPoolEntries)) {
    return OutsideRange("KnownCount", known_count, 0, kMaxPoolEntries);
  }
  // Missed entries come from the pool, so together they never exceed one full pool; more
  // would overflow the missed list at the next wrong answer.
  if (pool_count + missed_count > kMaxPoolEntries) {
    return OutsideRange("PoolCount + MissedCount", pool_count + missed_count, 0, kMaxPoolEntries);
  }
  if (!Within(data.Graded, 0, 1)) return OutsideRange("Graded", data.Graded, 0, 1);
  const std::int32_t hp = data.HP;
  // A question is drawn only while hit points remain; a miss then takes at most one.
  const int lowest_hp = ScreenOf(data) == Screen::kQuestion ? 1 : 0;
  if (!Within(hp, lowest_hp, kStartHitPoints))
    return OutsideRange("HP", hp, lowest_hp, kStartHitPoints);
  // A run starts with the known and the waiting words of its stages; answers only move words
  // between the pool, the missed list and the known count.
  if (known_count + pool_count + missed_count > kTotalWordCount) {
    return OutsideRange("KnownCount + PoolCount + MissedCount",
                        known_count + pool_count + missed_count, 0, kTotalWordCount);
  }
  for (int s = 1; s <= kSourceStageCount; ++s) {
    const int cleared = data.Stages[s - 1].Cleared;
    if (!Within(cleared, 0, 1)) {
      return OutsideRange("Stages[" + std::to_string(s) + "].Cleared", cleared, 0, 1);
    }
    for (int n = 1; n <= kMaxStageWords; ++n) {
      const int life = data.Stages[s - 1].WordLife[n - 1];
      if (life > kMaxWordLife) {
        return OutsideRange("Stages[" + std::to_string(s) + "].WordLife[" + std::to_string(n) + "]",
                            life, 0, kMaxWordLife);
      }
    }
  }
  if (auto bad = FindImpossibleEntry(data, false, pool_count); !bad.empty()) {
    return bad;
  }
  if (auto bad = FindImpossibleEntry(data, true, missed_count); !bad.empty()) {
    return bad;
  }
  if (auto bad = FindRepeatedEntry(data); !bad.empty()) return bad;

  // Nightfall comes only with missed words; its click replays them and needs at least one.
  if (ScreenOf(data) == Screen::kNightfall && missed_count == 0) {
    return OutsideRange("MissedCount on the nightfall screen", missed_count, 1, kMaxPoolEntries);
  }

  if (ScreenOf(data) != Screen::kQuestion && ScreenOf(data) != Screen::kAnswer) return {};
  // On the answer screen the answered question has already left the pool, so the index may
  // point one past its end.
  const std::int32_t question_index = data.QuestionIndex;
  const int last_index = ScreenOf(data) == Screen::kQuestion ? pool_count : pool_count + 1;
  if (!Within(question_index, 1, last_index)) {
    return OutsideRange("QuestionIndex", question_index, 1, last_index);
  }
  const int stage = data.QuestionStage;
  if (!Within(stage, 1, kSourceStageCount)) {
    return OutsideRange("QuestionStage", stage, 1, kSourceStageCount);
  }
  const std::int32_t correct = data.CorrectChoice;
  if (!Within(correct, 1, kChoiceCount)) {
    return OutsideRange("CorrectChoice", correct, 1, kChoiceCount);
  }
  for (int k = 1; k <= kChoiceCount; ++k) {
    const std::int32_t word = data.Choices[k - 1];
    if (!Within(word, 1, StageWordCount[stage - 1])) {
      return OutsideRange("Choices[" + std::to_string(k) + "]", word, 1, StageWordCount[stage - 1]);
    }
    for (int earlier = 1; earlier < k; ++earlier) {
      if (data.Choices[earlier - 1] == word) {
        return "Choices[" + std::to_string(k) + "] repeats Choices[" + std::to_string(earlier) +
               "]";
      }
    }
  }
  // On the answer screen the question has left the pool already; on the question screen it is
  // the pool entry at QuestionIndex, exactly as drawn.
  if (ScreenOf(data) != Screen::kQuestion) return {};
  const int pool_stage = data.PoolStage[question_index - 1];
  if (stage != pool_stage) {
    return "QuestionStage " + std::to_string(stage) + " is not the stage " +
           std::to_string(pool_stage) + " of Pool[" + std::to_string(question_index) + "]";
  }
  const std::int32_t pool_word = data.PoolWord[question_index - 1];
  if (data.Choices[correct - 1] != pool_word) {
    return "Choices[" + std::to_string(correct) + "] " + std::to_string(data.Choices[correct - 1]) +
           " is not the word " + std::to_string(pool_word) + " of Pool[" +
           std::to_string(question_index) + "]";
  }
  return {};
}

std::string LoadCheckedGameData(const std::string& host_path, GameData& record,
                                std::string* reason) {
  return Loaded(host_path, kGameDataSizeVer3, false, record, reason);
}

std::string LoadCheckedVer2GameData(const std::string& host_path, GameData& record,
                                    std::string* reason) {
  return Loaded(host_path, kGameDataSizeVer2, true, record, reason);
}

}  // namespace wf
