// The merged word file's bytes against a plain model of the build (whole strings, stable sorts,
// a linear search for the additional data), on the shipped sources, on the full-size synthetic
// sources and on small random sources full of the awkward cases; and the shipped sources
// against the bytes the build gave before it was made faster.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/merged_file_builder.h"
#include "support/string_helpers.h"
#include "tests/common/synthetic_words.h"
#include "tests/game/game_test_support.h"

namespace wf::test {
namespace {

constexpr char kCtrlZ = 26;
const std::filesystem::path kShippedDat = std::filesystem::path(WF_SOURCE_DIR) / "data" / "dat";

// A text file's lines as the game reads them: up to the first line that begins with Ctrl-Z,
// split at LF, every CR dropped; empty lines and lines beginning with "#" left out.
std::vector<std::string> ModelLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size() && bytes[at] != kCtrlZ) {
    std::string line;
    for (; at < bytes.size() && bytes[at] != '\n'; ++at) {
      if (bytes[at] != '\r') line += bytes[at];
    }
    if (at < bytes.size()) ++at;
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

// Splits at a one-byte delimiter found only where a character begins.
std::vector<std::string> ModelSplit(const std::string& text, char delimiter) {
  std::vector<std::string> parts(1);
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == delimiter) {
      parts.emplace_back();
    } else if (IsCp932LeadByte(static_cast<unsigned char>(text[at]))) {
      parts.back() += text.substr(at, 2);
      ++at;
    } else {
      parts.back() += text[at];
    }
  }
  return parts;
}

std::string ModelTrim(const std::string& text) {
  return std::string(TrimBlanks(text));
}

// The build on valid sources (every vocabulary line well formed, one TAB per pair line).
std::string ModelMergedText(const std::string& vocabulary_file, const std::string& dictionary_file,
                            const std::string& additional_file) {
  struct Entry {
    int Level;
    std::string Word;
    std::string Meaning;
  };
  std::vector<Entry> vocabulary;
  for (const std::string& line : ModelLines(vocabulary_file)) {
    vocabulary.push_back({line[0] - '0', line.substr(2), ""});
  }
  std::stable_sort(vocabulary.begin(), vocabulary.end(),
                   [](const Entry& a, const Entry& b) { return a.Word < b.Word; });
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const std::string& line : ModelLines(dictionary_file)) {
    const std::vector<std::string> fields = ModelSplit(line, '\t');
    for (const std::string& piece : ModelSplit(fields.at(0), ',')) {
      const std::string headword = ModelTrim(piece);
      if (IsLowerAlpha(headword)) pairs.emplace_back(headword, ModelTrim(fields.at(1)));
    }
  }
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Entry> merged;
  std::size_t i = 0;
  for (const Entry& entry : vocabulary) {
    while (i < pairs.size() && entry.Word > pairs[i].first) ++i;
    if (i == pairs.size()) continue;
    std::string meaning(txt::kNoMatch);
    if (entry.Word == pairs[i].first) {
      meaning = pairs[i++].second;
      for (; i < pairs.size() && pairs[i].first == entry.Word; ++i) {
        meaning += std::string(txt::kMeaningJoin) + pairs[i].second;
      }
    }
    merged.push_back({entry.Level, entry.Word, meaning});
  }
  for (const std::string& line : ModelLines(additional_file)) {
    const std::vector<std::string> fields = ModelSplit(line, '\t');
    for (Entry& entry : merged) {
      if (entry.Word != fields.at(0)) continue;
      entry.Meaning = ModelTrim(fields.at(1));
      break;
    }
  }
  std::string text;
  for (const Entry& entry : merged) {
    text += std::to_string(entry.Level) + "\t" + entry.Word + "\t" + entry.Meaning + "\r\n";
  }
  return text;
}

std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  return hash;
}

// Random sources over a three-letter alphabet, so that words repeat, prefix each other and
// fall after the last headword; headword lists with blanks, empty and capitalised pieces and a
// double-byte character before a comma (always whole: the build refuses text that is not code
// page 932); meanings with double-byte characters, blanks, a CR
// or a Ctrl-Z inside; comments, empty lines, a last line without LF and a Ctrl-Z line that
// ends the file early.
class RandomSources {
 public:
  explicit RandomSources(unsigned seed) : Random_(seed) {}

  std::string Vocabulary() {
    std::string text;
    for (int n = Below(40); n > 0; --n) {
      text += Decoration() + std::to_string(1 + Below(5)) + " " + Word(1) + "\r\n";
    }
    return Ending(text);
  }
  std::string SourceStageWords() {
    std::string text;
    for (int n = Below(40); n > 0; --n) {
      text += Decoration();
      for (int pieces = 1 + Below(3); pieces > 1; --pieces) text += Piece(true) + ",";
      text += Piece(false);
      text += "\t" + Meaning() + "\r\n";
    }
    return Ending(text);
  }
  std::string Additional() {
    std::string text;
    for (int n = Below(8); n > 0; --n) {
      text += Decoration() + Word(0) + (Below(6) == 0 ? " " : "") + "\t" + Meaning() + "\r\n";
    }
    return Ending(text);
  }

 private:
  int Below(int n) { return static_cast<int>(Random_() % static_cast<unsigned>(n)); }
  std::string Word(int shortest) {
    std::string word;
    for (int n = shortest + Below(4 - shortest); n > 0; --n)
      word += static_cast<char>('a' + Below(3));
    return word;
  }
  // Before a comma, a piece may end in a double-byte character.
  std::string Piece(bool before_comma) {
    switch (Below(8)) {
      case 0:
        return " " + Word(0) + "\v" + std::string(Below(2), ' ');
      case 1:
        return "B" + Word(0);
      case 2:
        return "\x82\xA0" + Word(1);
      case 3:
        return before_comma ? Word(1) + "\x82\xA0" : Word(1);
      default:
        return std::string(Below(2), ' ') + Word(1);
    }
  }
  std::string Meaning() {
    std::string meaning = std::string(Below(3), ' ');
    for (int n = 1 + Below(4); n > 0; --n) {
      switch (Below(6)) {
        case 0:
          meaning += Sj("意味");
          break;
        case 1:
          meaning += "\r";
          break;
        case 2:
          meaning += kCtrlZ;
          break;
        case 3:
          meaning += "\x81\x5C";
          break;
        default:
          meaning += Word(1);
          break;
      }
    }
    return meaning + std::string(Below(3), ' ');
  }
  std::string Decoration() {
    switch (Below(10)) {
      case 0:
        return "\r\n";
      case 1:
        return "# note\tx\r\n";
      default:
        return "";
    }
  }
  std::string Ending(std::string text) {
    switch (Below(4)) {
      case 0:
        return text + "\x1A" + "3 zzz\r\n";
      case 1:
        return text.empty() ? text : text.substr(0, text.size() - 2);
      default:
        return text;
    }
  }

  std::mt19937 Random_;
};

class MergedBuildOutput : public HeadlessTest {
 protected:
  void Sources(const std::string& vocabulary, const std::string& dictionary,
               const std::string& additional) {
    WriteFile(HostPath(txt::kVocabularyFilePath), vocabulary);
    WriteFile(HostPath(txt::kDictionaryFilePath), dictionary);
    WriteFile(HostPath(txt::kAdditionalFilePath), additional);
  }
  void ShippedSources() {
    Sources(ReadFile(kShippedDat / "北海道大学英語語彙表" / "hu0001.txt"),
            ReadFile(kShippedDat / "PrepTutorEJDIC10" / "PrepTutorEJDIC.txt"),
            ReadFile(kShippedDat / "追加データ.txt"));
  }
  // The build's bytes, which must equal the model's on the sources in the working directory.
  std::string BuildAndCompareWithModel() {
    LoadReport report;
    const std::string built = BuildMergedText(report);
    EXPECT_FALSE(report.Failed) << ToUtf8(report.Message);
    EXPECT_EQ(built, ModelMergedText(ReadFile(HostPath(txt::kVocabularyFilePath)),
                                     ReadFile(HostPath(txt::kDictionaryFilePath)),
                                     ReadFile(HostPath(txt::kAdditionalFilePath))));
    return built;
  }
};

TEST_F(MergedBuildOutput, ShippedSourcesGiveTheModelsBytes) {
  ShippedSources();
  EXPECT_EQ(BuildAndCompareWithModel().size(), 170079u);
}

// The shipped sources and the merged file the kit built from them before its build was made
// faster (the same bytes as now); a change of the shipped sources needs new figures here (from
// `wordfell-kit words build`).
TEST_F(MergedBuildOutput, ShippedSourcesGiveTheBytesOfTheFirstBuild) {
  ShippedSources();
  const std::uint64_t sources = Fnv1a(ReadFile(HostPath(txt::kVocabularyFilePath)) +
                                      ReadFile(HostPath(txt::kDictionaryFilePath)) +
                                      ReadFile(HostPath(txt::kAdditionalFilePath)));
  if (sources != 0x149c343b3e3c9edfu)
    GTEST_SKIP() << "the shipped sources changed: " << std::hex << sources;
  LoadReport report;
  const std::string built = BuildMergedText(report);
  EXPECT_FALSE(report.Failed) << ToUtf8(report.Message);
  EXPECT_EQ(built.size(), 170079u);
  EXPECT_EQ(Fnv1a(built), 0x59545710432a99b5u);
}

TEST_F(MergedBuildOutput, SyntheticFullSizeSourcesGiveTheModelsBytes) {
  const std::vector<SyntheticWord> words = SyntheticWords();
  std::vector<SyntheticWord> shuffled = words;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  Sources(VocabularyText(shuffled), DictionaryText(words, 48000), "");
  EXPECT_EQ(BuildAndCompareWithModel().size(), MergedFileText(words).size());
}

TEST_F(MergedBuildOutput, RandomSourcesGiveTheModelsBytes) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    RandomSources random(seed);
    const std::string vocabulary = random.Vocabulary();
    const std::string dictionary = random.SourceStageWords();
    Sources(vocabulary, dictionary, random.Additional());
    BuildAndCompareWithModel();
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace wf::test
