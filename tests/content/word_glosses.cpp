/*
 * Reads UTF-8 meanings for the content tests. CodePoints decodes bytes into code points and
 * AppendUtf8 encodes single points back. Glosses makes one pass over the points to cut a meaning
 * into trimmed pieces, and KanjiCompounds runs over those pieces to collect pairs of adjacent
 * kanji.
 */
#include "tests/content/word_glosses.h"

#include <cstdint>

#include "platform/common/utf8.h"

namespace wf::test {
namespace {

// The code points of valid UTF-8 text (the tests' texts come from ToUtf8).
std::vector<std::uint32_t> CodePoints(std::string_view text) {
  std::vector<std::uint32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The lead byte keeps only its value bits, then each continuation byte adds six more: C3 A9
    // gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    std::uint32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
    // The bound on i + k stops a sequence cut short at the end of the text from reading past it.
    for (int k = 1; k < length && i + k < text.size(); ++k) {
      point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    points.push_back(point);
    i += length;
  }
  return points;
}

void AppendUtf8(std::string& out, std::uint32_t point) {
  char bytes[4];
  out.append(bytes, PutUtf8(point, bytes));
}

}  // namespace

std::vector<std::string> Glosses(std::string_view meaning) {
  constexpr std::uint32_t kComma = 0x3001, kSlash = 0xFF0F, kOpen = 0xFF08, kClose = 0xFF09;
  constexpr std::uint32_t kWaveDash = 0x301C, kFullTilde = 0xFF5E;
  std::vector<std::string> glosses;
  std::string current;
  int depth = 0;
  // Trims plain spaces only, and keeps the piece only if anything is left, so " a (b) 、、c" gives a
  // and c. Resetting depth stops an unclosed bracket from hiding the next gloss.
  auto finish = [&] {
    const auto start = current.find_first_not_of(' ');
    if (start != std::string::npos) {
      glosses.push_back(current.substr(start, current.find_last_not_of(' ') + 1 - start));
    }
    current.clear();
    depth = 0;
  };
  for (const std::uint32_t point : CodePoints(meaning)) {
    // A separator ends the gloss even inside brackets.
    if (point == kComma || point == kSlash) {
      finish();
    } else if (point == kOpen || point == '(') {
      ++depth;
    } else if (point == kClose || point == ')') {
      depth = depth > 0 ? depth - 1 : 0;
    } else if (depth == 0 && point != kWaveDash && point != kFullTilde) {
      AppendUtf8(current, point);
    }
  }
  finish();
  return glosses;
}

std::set<std::string> KanjiCompounds(std::string_view meaning) {
  constexpr std::uint32_t kRepeatMark = 0x3005;                       // 々
  const std::set<std::uint32_t> suffixes = {0x7684, 0x6027, 0x5316};  // 的 性 化
  const std::set<std::string> frames = {"自身", "番目", "曜日", "彼女"};
  auto is_kanji = [&](std::uint32_t point) {
    return (point >= 0x4E00 && point <= 0x9FFF) || point == kRepeatMark;
  };
  std::set<std::string> compounds;
  for (const std::string& gloss : Glosses(meaning)) {
    const std::vector<std::uint32_t> points = CodePoints(gloss);
    for (std::size_t start = 0; start < points.size();) {
      if (!is_kanji(points[start])) {
        ++start;
        continue;
      }
      std::size_t end = start;
      while (end < points.size() && is_kanji(points[end])) ++end;
      std::size_t stem_end = end;
      while (stem_end > start && suffixes.count(points[stem_end - 1])) --stem_end;
      if (stem_end == start) stem_end = end;
      // Each neighbouring pair inside the stem counts: 合理化 has stem 合理 and gives 合理 but not 理化,
      // and a single kanji gives nothing.
      for (std::size_t i = start; i + 1 < stem_end; ++i) {
        std::string pair;
        AppendUtf8(pair, points[i]);
        AppendUtf8(pair, points[i + 1]);
        if (!frames.count(pair)) compounds.insert(pair);
      }
      start = end;
    }
  }
  return compounds;
}

bool IsKatakanaOnly(std::string_view text) {
  const std::vector<std::uint32_t> points = CodePoints(text);
  if (points.empty()) return false;
  for (const std::uint32_t point : points) {
    if (point < 0x30A0 || point > 0x30FF) return false;
  }
  return true;
}

}  // namespace wf::test
