/*
 * Validates the UTF-8 story source in one pass of a Checker, which carries page, label and chapter
 * state from line to line and collects each problem as a message. Run splits the lines, and Line
 * sorts each one into Label, Command or Text. After the last line, Run checks the final #stop and
 * that each chapter label occurs exactly once. Files named by #Image and #Wave are looked up in
 * the data directory and checked there.
 */
#include "tests/content/story_source_check.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "platform/platform.h"
#include "tests/common/test_support.h"
#include "tests/content/picture_format.h"
#include "tests/content/wav_file.h"

namespace wf::test {
namespace {

// Built once on first use: @Stage1 to @Stage24, then @StageFinal and @StageAnother, in the order
// Run reports wrong label counts.
const std::vector<std::string>& ChapterLabels() {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> all;
    for (int n = 1; n <= 24; ++n) all.push_back("@Stage" + std::to_string(n));
    all.push_back("@StageFinal");
    all.push_back("@StageAnother");
    return all;
  }();
  return labels;
}

// Words of a script line: blanks, tabs and full-width spaces separate them.
std::vector<std::string> Words(std::string line) {
  const std::string ideographic_space = "\xE3\x80\x80";
  for (std::size_t at; (at = line.find(ideographic_space)) != std::string::npos;) {
    line.replace(at, ideographic_space.size(), " ");
  }
  std::vector<std::string> words;
  std::string word;
  // The appended blank flushes the last word, so "#Line\t4" splits into "#Line" and "4", and a
  // blank-only line gives no words.
  for (char c : line + " ") {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The byte-level format check runs before decoding, so a wrong encoding is named as such rather
// than as a decode error. The result reads after the file name, or is empty.
std::string CheckPicture(const std::filesystem::path& file) {
  const std::string ext = Lower(file.extension().string());
  const bool jpeg = ext == ".jpg" || ext == ".jpeg";
  const std::string format = PictureFormatProblem(ReadFile(file), jpeg);
  if (!format.empty()) return "is " + format;
  try {
    const Picture picture = jpeg ? Host().LoadJpeg(file.string()) : Host().LoadBmp(file.string());
    if (picture.Width != kStoryPictureWidth || picture.Height != kStoryPictureHeight) {
      return "is " + std::to_string(picture.Width) + " x " + std::to_string(picture.Height);
    }
  } catch (const PictureError& e) {
    return std::string("does not decode: ") + e.what();
  }
  return "";
}

class Checker {
 public:
  explicit Checker(const std::filesystem::path& dat_dir) : DatDir_(dat_dir) {}

  std::vector<std::string> Run(std::string_view source) {
    // A CR is reported once for the whole source. Lines split on LF alone, so a final LF adds no
    // empty line, and LineNumber_ counts from 1.
    if (source.find('\r') != std::string_view::npos) Problems_.push_back("CR in the source");
    std::size_t start = 0;
    while (start < source.size()) {
      std::size_t end = source.find('\n', start);
      if (end == std::string_view::npos) end = source.size();
      ++LineNumber_;
      Line(std::string(source.substr(start, end - start)));
      start = end + 1;
    }
    if (!ChapterEnded_) Report("the last chapter does not end in #stop");
    for (const std::string& label : ChapterLabels()) {
      if (Labels_[label] != 1) {
        Problems_.push_back(label + " occurs " + std::to_string(Labels_[label]) + " times");
      }
    }
    return Problems_;
  }

 private:
  void Report(const std::string& what) {
    Problems_.push_back("line " + std::to_string(LineNumber_) + ": " + what);
  }

  void Line(const std::string& raw) {
    std::string cp932;
    if (!ToCp932(raw, cp932)) Report("not encodable in code page 932");
    const std::string line = raw.substr(0, raw.find("//"));
    const std::vector<std::string> words = Words(line);
    const std::string command = words.empty() ? "" : Lower(words[0]);
    // An empty line ends the page: the next text starts a fresh count under the default six-line
    // limit, dropping any #Line.
    if (line.empty()) {
      PageLines_ = 0;
      PageLimit_ = kStoryMaxLines;
    } else if (command[0] == '@') {
      Label(words[0]);
    } else if (command == "#stop") {
      if (!PreviousEmpty_) Report("#stop does not follow an empty line");
      ChapterEnded_ = true;
    } else if (command == "#image" || command == "#wave" || command == "#title" ||
               command == "#line") {
      Command(command, words);
    } else if (command[0] == '#') {
      Report("unknown command " + words[0]);
    } else {
      Text(cp932);
    }
    // Kept for the next line's #stop check. Any non-empty line other than #stop reopens the
    // chapter, so empty lines after #stop leave it ended.
    PreviousEmpty_ = line.empty();
    if (!line.empty() && command != "#stop") ChapterEnded_ = false;
  }

  void Label(const std::string& label) {
    if (std::find(ChapterLabels().begin(), ChapterLabels().end(), label) == ChapterLabels().end()) {
      Report("unexpected label " + label);
    }
    // The first label has no chapter before it, so only later labels need ChapterEnded_.
    if (Labels_.size() > 0 && !ChapterEnded_) Report("the chapter before does not end in #stop");
    ++Labels_[label];
    PageLines_ = 0;
    PageLimit_ = kStoryMaxLines;
  }

  void Command(const std::string& command, const std::vector<std::string>& words) {
    const std::size_t params = words.size() - 1;
    const bool optional = command == "#image" || command == "#title";
    // #Image and #Title take zero or one parameter, #Wave and #Line exactly one; for example,
    // "#Wave" alone reports 0 parameters.
    if (params > 1 || (!optional && params != 1)) {
      Report(words[0] + " has " + std::to_string(params) + " parameters");
      return;
    }
    if (command == "#line") {
      const int n = std::atoi(words[1].c_str());
      // Comparing with the printed number rejects forms atoi accepts, such as "04", "+3" or "3x",
      // as well as a non-number read as 0.
      if (words[1] != std::to_string(n) || n < 1 || n > kStoryMaxLines) {
        Report("#Line needs a count of 1 to 6");
      } else if (PageLines_ > 0) {
        Report("#Line inside a page");
      } else {
        PageLimit_ = n;
      }
    } else if (command == "#image" && params == 1) {
      const std::filesystem::path file = DatDir_ / words[1];
      const std::string problem = std::filesystem::exists(file) ? CheckPicture(file) : "is missing";
      if (!problem.empty()) Report(words[1] + " " + problem);
    } else if (command == "#wave") {
      const std::filesystem::path file = DatDir_ / words[1];
      const std::string problem =
          std::filesystem::exists(file) ? ReadWavFormat(ReadFile(file)).Problem : "is missing";
      if (!problem.empty()) Report(words[1] + " " + problem);
    }
  }

  void Text(const std::string& cp932) {
    if (++PageLines_ > PageLimit_) {
      Report("page holds more than " + std::to_string(PageLimit_) + " lines");
    }
    if (cp932.size() > static_cast<std::size_t>(StoryMaxLineBytes(PageLimit_))) {
      Report("line of " + std::to_string(cp932.size()) + " bytes");
    }
  }

  std::filesystem::path DatDir_;
  std::vector<std::string> Problems_;
  std::map<std::string, int> Labels_;
  int LineNumber_ = 0;
  int PageLines_ = 0;
  int PageLimit_ = kStoryMaxLines;
  // Both start true, so #stop on the first line is not reported, and a source with no lines
  // reports only its missing labels.
  bool PreviousEmpty_ = true;
  bool ChapterEnded_ = true;
};

}  // namespace

std::vector<std::string> CheckStorySource(std::string_view utf8_source,
                                          const std::filesystem::path& dat_dir) {
  return Checker(dat_dir).Run(utf8_source);
}

}  // namespace wf::test
