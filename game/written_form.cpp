/*
 * Maps a vocabulary word, held in small letters, to the form the player should see. The word is
 * looked up by binary search in a constant table sorted by its keys. A word found there is
 * returned in its capitalised or respelled form, and any other word comes back unchanged.
 */
#include "game/written_form.h"

#include <algorithm>
#include <array>
#include <utility>

namespace wf {
namespace {

// Sorted by the word in small letters. "may" (the modal first) and "march" (the verb too) stay
// in small letters; the month they also name shows in their meaning.
constexpr std::array<std::pair<std::string_view, std::string_view>, 65> kWritten = {{
    {"africa", "Africa"},
    {"african", "African"},
    {"america", "America"},
    {"american", "American"},
    {"april", "April"},
    {"asia", "Asia"},
    {"asian", "Asian"},
    {"august", "August"},
    {"australia", "Australia"},
    {"australian", "Australian"},
    {"bible", "Bible"},
    {"britain", "Britain"},
    {"british", "British"},
    {"canada", "Canada"},
    {"canadian", "Canadian"},
    {"china", "China"},
    {"chinese", "Chinese"},
    {"christian", "Christian"},
    {"christmas", "Christmas"},
    {"december", "December"},
    {"easter", "Easter"},
    {"england", "England"},
    {"english", "English"},
    {"europe", "Europe"},
    {"european", "European"},
    {"february", "February"},
    {"france", "France"},
    {"french", "French"},
    {"friday", "Friday"},
    {"german", "German"},
    {"germany", "Germany"},
    {"halloween", "Halloween"},
    {"i", "I"},
    {"india", "India"},
    {"indian", "Indian"},
    {"italian", "Italian"},
    {"italy", "Italy"},
    {"january", "January"},
    {"japan", "Japan"},
    {"japanese", "Japanese"},
    {"july", "July"},
    {"june", "June"},
    {"korea", "Korea"},
    {"korean", "Korean"},
    {"mexican", "Mexican"},
    {"mexico", "Mexico"},
    {"monday", "Monday"},
    {"mr", "Mr"},
    {"mrs", "Mrs"},
    {"ms", "Ms"},
    {"muslim", "Muslim"},
    {"november", "November"},
    {"oclock", "o'clock"},
    {"october", "October"},
    {"russia", "Russia"},
    {"russian", "Russian"},
    {"saturday", "Saturday"},
    {"september", "September"},
    {"spain", "Spain"},
    {"spanish", "Spanish"},
    {"sunday", "Sunday"},
    {"thursday", "Thursday"},
    {"tuesday", "Tuesday"},
    {"tv", "TV"},
    {"wednesday", "Wednesday"},
}};

}  // namespace

std::string WrittenForm(std::string_view word) {
  // lower_bound needs the table in order, so an entry added out of place stops the build here
  // instead of making lookups miss. Pairs compare by key first, and no key repeats, so this checks
  // the order of the keys.
  static_assert(std::is_sorted(kWritten.begin(), kWritten.end()));
  // This finds the first entry whose key is not less than the word. For "june" it lands on
  // {"june", "June"}. For "jump" it also lands on "june", because "jump" sorts just before it.
  const auto found =
      std::lower_bound(kWritten.begin(), kWritten.end(), word,
                       [](const auto& entry, std::string_view key) { return entry.first < key; });
  // lower_bound only gives a position, so the key must match exactly. The match is case-sensitive:
  // an already capitalised "Japan" lands on "africa" and is returned unchanged.
  if (found != kWritten.end() && found->first == word) return std::string(found->second);
  return std::string(word);
}

}  // namespace wf
