// How a vocabulary word is written where the player sees it. The word files hold every word in
// small letters (the merged build sorts and matches them so), but some words are always written
// with a capital or another spelling: I, the days, months, languages, peoples, countries and
// holidays, the titles Mr and Ms, TV and o'clock.
#pragma once

#include <string>
#include <string_view>

namespace wf {

// The word as written: the capitalised form for the words above, the word itself otherwise.
std::string WrittenForm(std::string_view word);

}  // namespace wf
