// A game record from a real battle, patched by the input, and, when the save check accepts it,
// a few clicks played from it with the real battle rules: every record the check accepts must
// play without an internal-consistency failure and leave records the check accepts again.
#include <cstdlib>
#include <memory>

#include "draw/screen_common.h"
#include "fuzz/fuzz_work_dir.h"
#include "game/battle_rules.h"
#include "game/game_data_check.h"
#include "game/random.h"
#include "game/saving.h"
#include "game/stage_pools.h"
#include "game/word_tables.h"
#include "shell/main_form.h"

namespace {

using wf::CurrentGame;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The screens are drawn as in the game, without text: the font library's own caches would read
// as leaks, and the text is not what is under test.
class TextlessPlatform : public wf::HeadlessPlatform {
 public:
  void DrawText(const wf::PixelSurface&, int, int, std::string_view, const wf::FontSpec&,
                wf::Rgb) override {}
};

// One click on the current screen; false once the screen is not a battle screen.
bool Click(std::uint8_t choice) {
  switch (CurrentGame.ScreenState) {
    case wf::Screen::kStageIntro:
      wf::StartStage();
      return true;
    case wf::Screen::kQuestion:
      if (choice % 9 == 8) {
        wf::AnswerDontKnow();
      } else {
        wf::AnswerChoice(choice % 9 + 1);
      }
      return true;
    case wf::Screen::kAnswer:
      wf::ContinueAfterAnswer();
      return true;
    case wf::Screen::kDead:
      wf::RestartStage();
      return true;
    case wf::Screen::kNightfall:
      wf::StartMissedRun();
      return true;
    default:
      return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wf::fuzz::FuzzHost();
  static const bool screens = [] {
    static TextlessPlatform textless;
    wf::SetHost(&textless);
    wf::InitScreens();
    return true;
  }();
  Require(screens);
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

  CurrentGame = wf::GameData{};
  wf::SetRandomSeed(static_cast<std::uint32_t>(from * 7 + to));
  wf::NewGame();
  CurrentGame.LevelFrom = static_cast<std::uint8_t>(from);
  CurrentGame.LevelTo = static_cast<std::uint8_t>(to);
  wf::BuildStagePools();
  CurrentGame.Stage = static_cast<std::uint8_t>(stage);
  wf::SetScreenState(wf::Screen::kStageIntro);
  for (int k = 0; k < lead_in && Click(static_cast<std::uint8_t>(k * 5)); ++k) {
  }

  // Patches of four bytes: a 24-bit offset into the record and the byte to put there.
  auto* bytes = reinterpret_cast<std::uint8_t*>(&CurrentGame);
  for (std::size_t i = 0; i + 4 <= size; i += 4) {
    const std::size_t offset =
        (data[i] | data[i + 1] << 8 | data[i + 2] << 16) % sizeof(wf::GameData);
    bytes[offset] = data[i + 3];
  }
  std::fill(std::begin(CurrentGame.Reserved1), std::end(CurrentGame.Reserved1), 0);
  std::fill(std::begin(CurrentGame.Reserved2), std::end(CurrentGame.Reserved2), 0);
  if (!wf::FindImpossibleField(CurrentGame).empty()) return 0;

  // As a loaded game: the pools come from the record's level range.
  wf::BuildStagePools();
  for (int k = 0; k < clicks; ++k) {
    if (!Click(size > 0 ? data[static_cast<std::size_t>(k) % size] : 0)) break;
    Require(wf::FindImpossibleField(CurrentGame).empty());
  }
  return 0;
}
