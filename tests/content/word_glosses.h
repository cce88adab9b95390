// The glosses of a word's meaning as a question row shows it, read the way the word generator
// reads them (content/words/placement.py).
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wf::test {

// The glosses of a UTF-8 meaning: split at "、" and "／", notes in brackets （…） or (…) and the
// marks 〜 and ～ left out, empty pieces dropped. "（食事を）出す、仕える" gives 出す and 仕える.
std::vector<std::string> Glosses(std::string_view meaning);

// Every two kanji standing together in a gloss of a UTF-8 meaning, read as the generator's kanji
// screening reads them: a run's closing suffix kanji (的, 性, 化) left off, and the pieces of
// grammar 自身, 番目, 曜日 and 彼女 left out. "理解する、魅力的な" gives 理解 and 魅力.
std::set<std::string> KanjiCompounds(std::string_view meaning);

// Whether a UTF-8 text is katakana only (with ー and ・), and not empty.
bool IsKatakanaOnly(std::string_view text);

}  // namespace wf::test
