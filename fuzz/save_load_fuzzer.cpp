// Save files, from raw bytes and from patched valid records with correct check bytes, through
// the loader and the field check; whatever loads must index every table within bounds.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "fuzz/fuzz_work_dir.h"
#include "game/game.h"
#include "game/game_data_check.h"
#include "game/stage_pools.h"
#include "game/word_tables.h"
#include "support/save_file.h"
#include "texts.h"

namespace {

using wf::GameData;

void Require(bool condition) {
  if (!condition) std::abort();
}

// A game closed on the question screen: the patches start from a record that loads.
const GameData& BaseRecord() {
  static const GameData* base = [] {
    auto* d = new GameData{};
    for (int s = 1; s <= 25; ++s) {
      for (int n = 1; n <= wf::StageWordCount[s - 1]; ++n) d->Stages[s - 1].WordLife[n - 1] = 1;
    }
    wf::SetScreen(*d, wf::Screen::kQuestion);
    d->Stage = 2;
    d->Graded = 1;
    d->HP = 3;
    d->PoolCount = 3;
    for (int k = 0; k < 3; ++k) {
      d->PoolWord[k] = 10 + k;
      d->PoolStage[k] = 5;
    }
    d->QuestionIndex = 2;
    d->MissedCount = 1;
    d->MissedWord[0] = 3;
    d->MissedStage[0] = 7;
    for (int k = 0; k < 8; ++k) d->Choices[k] = 20 + k;
    d->Choices[2] = 11;
    d->QuestionStage = 5;
    d->CorrectChoice = 3;
    d->LevelFrom = 1;
    d->LevelTo = 3;
    return d;
  }();
  return *base;
}

// Everything the game indexes with a loaded record.
void UseRecord(const GameData& record) {
  Require(wf::FindImpossibleField(record).empty());
  static const auto game_storage = std::make_unique<wf::Game>();
  wf::Game& game = *game_storage;
  game.Record = record;
  wf::BuildStagePools(game.Record, game.Pools);
  int sum = 0;
  for (int k = 1; k <= record.PoolCount; ++k) {
    const int s = record.PoolStage[k - 1];
    const int n = record.PoolWord[k - 1];
    Require(s >= 1 && s <= 25 && n >= 1 && n <= wf::StageWordCount[s - 1]);
    sum += record.Stages[s - 1].WordLife[n - 1];
  }
  for (int k = 1; k <= record.MissedCount; ++k) {
    const int s = record.MissedStage[k - 1];
    const int n = record.MissedWord[k - 1];
    Require(s >= 1 && s <= 25 && n >= 1 && n <= wf::StageWordCount[s - 1]);
    sum += record.Stages[s - 1].WordLife[n - 1];
  }
  const wf::Screen screen = wf::ScreenOf(record);
  if (screen == wf::Screen::kQuestion || screen == wf::Screen::kAnswer) {
    const int s = record.QuestionStage;
    Require(s >= 1 && s <= 25 && record.CorrectChoice >= 1 && record.CorrectChoice <= 8);
    for (int k = 1; k <= 8; ++k) {
      const int n = record.Choices[k - 1];
      Require(n >= 1 && n <= wf::StageWordCount[s - 1]);
      sum += static_cast<int>(game.Words[s - 1].Meanings[n - 1].size());
    }
  }
  if (screen == wf::Screen::kQuestion) {
    wf::AddCurrentToMissed(game.Record);
    wf::RemoveCurrentQuestion(game.Record);
  }
  Require(sum >= 0);
}

wf::SaveFile::CheckBytes SlowCheckBytes(const std::uint8_t* data, std::size_t size) {
  wf::SaveFile::CheckBytes s;
  for (int k = 0; k < 10; ++k) s[k] = static_cast<std::uint8_t>(k);
  for (std::size_t i = 0; i < size; ++i) {
    for (int k = 0; k < 10; ++k) {
      s[k] =
          static_cast<std::uint8_t>((s[k] * ((data[i] / 16) * 2 + 3) + (data[i] % 16) + 1) % 256);
    }
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wf::fuzz::FuzzHost();
  Require(wf::SaveFile::SaveCheckBytes({data, size}) == SlowCheckBytes(data, size));
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  ++data;
  --size;

  if (mode & 1) {
    std::ofstream("save.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  } else {
    // Patches of four bytes: a 24-bit offset into the record and the byte to put there.
    auto record = std::make_unique<GameData>(BaseRecord());
    auto* bytes = reinterpret_cast<std::uint8_t*>(record.get());
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
      const std::size_t offset =
          (data[i] | data[i + 1] << 8 | data[i + 2] << 16) % sizeof(GameData);
      bytes[offset] = data[i + 3];
    }
    const std::size_t payload = (mode & 2) ? wf::kGameDataSizeVer2 : wf::kGameDataSizeVer3;
    Require(wf::SaveFile::SaveData(record.get(), payload) == wf::txt::kSuccess);
  }

  auto loaded = std::make_unique<GameData>();
  std::memset(loaded.get(), 0xA5, sizeof(GameData));
  auto untouched = std::make_unique<GameData>(*loaded);
  std::string reason;
  const std::string result = wf::LoadCheckedGameData("save.dat", *loaded, &reason);
  if (result == wf::txt::kSuccess) {
    UseRecord(*loaded);
  } else {
    Require(std::memcmp(loaded.get(), untouched.get(), sizeof(GameData)) == 0);
    Require(result == wf::txt::kBadData || result == wf::txt::kLoadFailed);
  }
  if (wf::LoadCheckedVer2GameData("save.dat", *loaded) == wf::txt::kSuccess) UseRecord(*loaded);
  return 0;
}
