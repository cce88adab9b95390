#include "game/game_data.h"

namespace wf {

GameData CurrentGame{};

}  // namespace wf
