#include "game/saving.h"

namespace wf {

// Not built yet: the screen draws nothing and a click does nothing.
void InitGameData() {}
void SaveGame() {}

}  // namespace wf
