#include "script/story.h"

#include <algorithm>
#include <charconv>

#include "draw/story_view.h"
#include "game/game_data.h"
#include "platform/platform.h"
#include "shell/application.h"
#include "shell/main_form.h"
#include "shell/sound_cues.h"
#include "support/string_helpers.h"
#include "texts.h"

namespace wf {

std::unique_ptr<ScriptEngine> Story;

namespace {

std::string InDat(std::string_view file_name) {
  return std::string(txt::kDatFolder) + std::string(file_name);
}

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
  path = InDat(file_name);
  return true;
}

}  // namespace

void OpenStory() {
  Story = std::make_unique<ScriptEngine>();
  // A missing or damaged file leaves the story empty: every story screen shows the cleared
  // picture and text areas and nothing else.
  std::string ignored;
  Story->LoadScript(txt::kStoryPath, kStoryKey, ignored);
  Story->SetParagraphHandler(ShowParagraph);
  Story->AddCommand("#Image", CmdImage, 0, 1);
  Story->AddCommandN("#Wave", CmdWave, 1);
  Story->AddCommand("#Title", CmdTitle, 0, 1);
  Story->AddCommandN("#Line", CmdLine, 1);
}

void CloseStory() {
  Story.reset();
}

std::string StoryLabelOf(int stage) {
  if (stage == 25) return std::string(txt::kStageFinalLabel);
  if (stage == 26) return std::string(txt::kStageAnotherLabel);
  return std::string(txt::kStageLabelPrefix) + std::to_string(stage);
}

void StartStageStory(int stage) {
  GotoStoryLabel(StoryLabelOf(stage));
}

void GotoStoryLabel(std::string_view label) {
  std::string ignored;  // a missing chapter leaves the story where it was; the areas clear
  if (Story) {
    Story->JumpToLabel(label, ignored);
    // A chapter opens on a page of its own, even when the last one ended mid-page at "#stop".
    Story->StartNewParagraph();
  }
  ClearStoryText();
  ClearStoryImage();
}

void NextStoryPage() {
  SetStoryLines(6);
  std::string ignored;  // a failing command has stopped the chapter; the close button works
  if (Story) Story->Step(ignored);
  RepaintScreen();
}

void EndStory() {
  SoundCues::PlayWave(txt::kWaveGaso, false);
  CurrentGame.Stage = static_cast<std::uint8_t>(std::min(CurrentGame.Stage + 1, 25));
  if (Story) Story->Resume();
  ResetCaption();
  SetScreenState(ssStageSelect);
}

void SetStoryLines(int n) {
  if (Story) Story->SetLinesPerParagraph(n);
  StoryLinesPerPage = n;
}

void ResetCaption() {
  Host().SetCaption(Application::Title());
}

void ShowParagraph(const std::vector<std::string>& lines, std::string& result) {
  result = txt::kSuccess;
  // A "#Line" that lowers the count after the page has begun ends the page one line later;
  // the lines it already holds share the text area.
  StoryLinesPerPage = std::max<std::int32_t>(StoryLinesPerPage, static_cast<int>(lines.size()));
  ClearStoryText();
  for (const std::string& line : lines) AddStoryLine(line);
}

void CmdImage(const std::vector<std::string>& words, std::string& result) {
  result = txt::kSuccess;
  std::string path;
  if (words.size() < 2) {
    ClearStoryImage();
  } else if (StoryFilePath(words[1], path, result)) {
    ShowStoryImage(path);
  }
}

void CmdWave(const std::vector<std::string>& words, std::string& result) {
  result = txt::kSuccess;
  std::string path;
  if (StoryFilePath(words[1], path, result)) SoundCues::PlayWave(path, false);
}

void CmdTitle(const std::vector<std::string>& words, std::string& result) {
  if (words.size() < 2) {
    ResetCaption();
  } else {
    Host().SetCaption(words[1]);
  }
  result = txt::kSuccess;
}

// A parameter that is not a decimal integer of at least 1 is reported as an error, which stops
// the chapter like any failing command, instead of dividing the text area by it.
void CmdLine(const std::vector<std::string>& words, std::string& result) {
  const std::string& text = words[1];
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc{} || end != text.data() + text.size() || n < 1) {
    result = std::string(txt::kBadLineCount) + text;
    return;
  }
  SetStoryLines(n);
  result = txt::kSuccess;
}

}  // namespace wf
