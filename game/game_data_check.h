// The check that a game record read from a save can be used: every field that indexes a table
// or an array lies within its range. Shared by the game, the author's kit and the fuzzer.
#pragma once

#include <string>

#include "game/game_data.h"

namespace wf {

// Empty when the record can be used; otherwise a plain-ASCII description of the first field
// found outside its range.
std::string FindImpossibleField(const GameData& data);

// Loads a Ver3 record from the save file at host_path into record, refusing a record with an
// impossible field exactly like one with wrong check bytes ("【エラー】不正なデータ"). On any
// failure record is left as it was; reason (if given) receives the field description.
std::string LoadCheckedGameData(const std::string& host_path, GameData& record,
                                std::string* reason = nullptr);

// The same for a Ver2 file: the record is completed with the level range 1..5 before the
// check.
std::string LoadCheckedVer2GameData(const std::string& host_path, GameData& record,
                                    std::string* reason = nullptr);

}  // namespace wf
