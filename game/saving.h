// Starting the game data at the title click and saving on close.
#pragma once

namespace wf {

void InitGameData();
void SaveGame();

}  // namespace wf
