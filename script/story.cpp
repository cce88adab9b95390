#include "script/story.h"

#include <algorithm>
#include <charconv>

#include "support/string_helpers.h"
#include "texts.h"

namespace wf {

namespace {

// A story's picture or sound lies inside the data folder: a name that is empty, absolute, names
// a drive or climbs out with ".." is refused. Separators are looked for between characters
// only, as the trail byte of a double-byte character may be a "\".
bool InsideDataFolder(std::string_view file_name) {
  if (file_name.empty()) return false;
  std::size_t part_start = 0;
  for (std::size_t at = 0; at <= file_name.size();) {
    const bool end = at == file_name.size();
    const char c = end ? '\\' : file_name[at];
    if (c == ':') return false;
    if (c == '\\' || c == '/') {
      const std::string_view part = file_name.substr(part_start, at - part_start);
      if (part.empty() || part == "..") return false;
      part_start = at + 1;
      if (end) break;
      ++at;
      continue;
    }
    at += IsCp932LeadByte(static_cast<unsigned char>(c)) ? 2 : 1;
  }
  return true;
}

// The data folder's path of a story file name, or an error result naming it.
bool StoryFilePath(std::string_view file_name, std::string& path, std::string& result) {
  if (!InsideDataFolder(file_name)) {
    result = std::string(txt::kBadStoryFileName) + std::string(file_name);
    return false;
  }
  path = std::string(txt::kDatFolder) + std::string(file_name);
  return true;
}

}  // namespace

Story::Story() {
  std::string ignored;
  Script.LoadScript(txt::kStoryPath, kStoryKey, ignored);
  using namespace std::placeholders;
  Script.SetParagraphHandler(std::bind(&Story::ShowParagraph, this, _1, _2));
  Script.AddCommand("#Image", std::bind(&Story::ShowImage, this, _1, _2), 0, 1);
  Script.AddCommandN("#Wave", std::bind(&Story::PlaySound, this, _1, _2), 1);
  Script.AddCommand("#Title", std::bind(&Story::SetTitle, this, _1, _2), 0, 1);
  Script.AddCommandN("#Line", std::bind(&Story::SetLineCount, this, _1, _2), 1);
}

std::string Story::LabelOf(int stage) {
  if (stage == 25) return std::string(txt::kStageFinalLabel);
  if (stage == 26) return std::string(txt::kStageAnotherLabel);
  return std::string(txt::kStageLabelPrefix) + std::to_string(stage);
}

void Story::StartChapter(int stage) {
  std::string ignored;  // a missing chapter leaves the story where it was; the areas clear
  Script.JumpToLabel(LabelOf(stage), ignored);
  // A chapter opens on a page of its own, even when the last one ended mid-page at "#stop".
  Script.StartNewParagraph();
  Page.Picture.clear();
  Page.Lines.clear();
  Page.Changes.clear();
  Page.Changes.push_back({StoryChange::Kind::kClear, {}, {}, 0});
}

void Story::NextPage() {
  Page.LinesPerPage = kStoryLinesPerPage;
  Script.SetLinesPerParagraph(kStoryLinesPerPage);
  std::string ignored;  // a failing command has stopped the chapter; the close button works
  Script.Step(ignored);
}

void Story::Close() {
  Script.Resume();
}

void Story::ShowParagraph(const std::vector<std::string>& lines, std::string& result) {
  result = txt::kSuccess;
  // A "#Line" that lowers the count after the page has begun ends the page one line later;
  // the lines it already holds share the text area.
  Page.LinesPerPage = std::max(Page.LinesPerPage, static_cast<int>(lines.size()));
  Page.Lines = lines;
  Page.Changes.push_back({StoryChange::Kind::kText, {}, lines, Page.LinesPerPage});
}

void Story::ShowImage(const std::vector<std::string>& words, std::string& result) {
  result = txt::kSuccess;
  std::string path;
  if (words.size() < 2) {
    Page.Picture.clear();
    Page.Changes.push_back({StoryChange::Kind::kNoPicture, {}, {}, 0});
  } else if (StoryFilePath(words[1], path, result)) {
    Page.Picture = path;
    Page.Changes.push_back({StoryChange::Kind::kPicture, path, {}, 0});
  }
}

void Story::PlaySound(const std::vector<std::string>& words, std::string& result) {
  result = txt::kSuccess;
  std::string path;
  if (StoryFilePath(words[1], path, result)) Page.Sound = path;
}

void Story::SetTitle(const std::vector<std::string>& words, std::string& result) {
  Page.Caption = words.size() < 2 ? std::string() : words[1];
  result = txt::kSuccess;
}

// A parameter that is not a decimal integer of at least 1 is reported as an error, which stops
// the chapter like any failing command, instead of dividing the text area by it.
void Story::SetLineCount(const std::vector<std::string>& words, std::string& result) {
  const std::string& text = words[1];
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc{} || end != text.data() + text.size() || n < 1) {
    result = std::string(txt::kBadLineCount) + text;
    return;
  }
  Page.LinesPerPage = n;
  Script.SetLinesPerParagraph(n);
  result = txt::kSuccess;
}

}  // namespace wf
