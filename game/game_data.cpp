#include "game/game_data.h"

namespace wf {

TGameData GameData{};

}  // namespace wf
