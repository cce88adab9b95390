// A game record from a real battle, patched by the input, and, when the save check accepts it,
// a few clicks played from it with the real battle rules: every record the check accepts must
// play without an internal-consistency failure and leave records the check accepts again. The
// rules draw nothing, so the words are not needed: only their counts, which are fixed.
#include <cstdlib>
#include <memory>

#include "fuzz/fuzz_work_dir.h"
#include "game/battle_rules.h"
#include "game/game_data_check.h"
#include "game/saving.h"
#include "game/stage_pools.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// One click on the current screen; false once the screen is not a battle screen.
bool Click(wf::Game& game, std::uint8_t choice) {
  switch (wf::ScreenOf(game.Record)) {
    case wf::Screen::kStageIntro:
      wf::StartStage(game);
      return true;
    case wf::Screen::kQuestion:
      if (choice % 9 == 8) {
        wf::AnswerDontKnow(game);
      } else {
        wf::AnswerChoice(game, choice % 9 + 1);
      }
      return true;
    case wf::Screen::kAnswer:
      wf::ContinueAfterAnswer(game);
      return true;
    case wf::Screen::kDead:
      wf::RestartStage(game);
      return true;
    case wf::Screen::kNightfall:
      wf::StartMissedRun(game);
      return true;
    default:
      return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wf::fuzz::FuzzHost();
  static const auto game_storage = std::make_unique<wf::Game>();
  wf::Game& game = *game_storage;
  if (size < 3) return 0;
  // Byte 0: the level range of the battle the record comes from; byte 1: how many clicks are
  // played to reach it; byte 2: its stage and how many clicks are played from the patched record.
  const int from = 1 + data[0] % 5;
  const int to = from + (data[0] / 5) % (6 - from);
  const int lead_in = data[1] % 16;
  const int clicks = 1 + data[2] % 8;
  const int stage = 1 + data[2] / 8 % 26;
  data += 3;
  size -= 3;

  wf::GameData& record = game.Record;
  record = wf::GameData{};
  game.Random.Seed(static_cast<std::uint32_t>(from * 7 + to));
  wf::NewGame(record);
  record.LevelFrom = static_cast<std::uint8_t>(from);
  record.LevelTo = static_cast<std::uint8_t>(to);
  wf::BuildStagePools(record, game.Pools);
  record.Stage = static_cast<std::uint8_t>(stage);
  wf::SetScreen(record, wf::Screen::kStageIntro);
  for (int k = 0; k < lead_in && Click(game, static_cast<std::uint8_t>(k * 5)); ++k) {
  }

  // Patches of four bytes: a 24-bit offset into the record and the byte to put there.
  auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
  for (std::size_t i = 0; i + 4 <= size; i += 4) {
    const std::size_t offset =
        (data[i] | data[i + 1] << 8 | data[i + 2] << 16) % sizeof(wf::GameData);
    bytes[offset] = data[i + 3];
  }
  std::fill(std::begin(record.Reserved1), std::end(record.Reserved1), 0);
  std::fill(std::begin(record.Reserved2), std::end(record.Reserved2), 0);
  if (!wf::FindImpossibleField(record).empty()) return 0;

  // As a loaded game: the pools come from the record's level range.
  wf::BuildStagePools(record, game.Pools);
  for (int k = 0; k < clicks; ++k) {
    if (!Click(game, size > 0 ? data[static_cast<std::size_t>(k) % size] : 0)) break;
    Require(wf::FindImpossibleField(record).empty());
  }
  return 0;
}
