// The story between stages: one script of chapters, run a page at a time. The story screen
// jumps to the chapter of the cleared stage and each click shows the next page. The story's
// commands ("#Image", "#Wave", "#Title", "#Line") change only the page they describe; the
// screens draw it and the shell plays its sound and sets its caption.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_engine.h"

namespace wf {

inline constexpr std::string_view kStoryKey = "ZizodAvarer";
inline constexpr int kStoryLinesPerPage = 6;

// One change of the story screen, in the order the script made it.
struct StoryChange {
  enum class Kind {
    kClear,      // a chapter opens: a blank picture area and an empty text area
    kPicture,    // a picture at the top left in its own size (over the text area when taller)
    kNoPicture,  // a blank picture area
    kText,       // the text area with these lines, divided into lines_per_page lines
  };
  Kind Kind = Kind::kClear;
  std::string Picture;  // kPicture: the game's path
  std::vector<std::string> Lines;
  int LinesPerPage = 0;
};

// What the story shows and asks for.
struct StoryPage {
  // The game's path of the picture shown; empty when the area is blank.
  std::string Picture;
  // The text lines shown, at most LinesPerPage of them.
  std::vector<std::string> Lines;
  // Lines the text area is divided into.
  int LinesPerPage = kStoryLinesPerPage;
  // What changed on the screen since it was last drawn, in order.
  std::vector<StoryChange> Changes;
  // Asked for by the last page and not yet taken: a window caption (an empty text asks for the
  // program's own title) and a sound to start.
  std::optional<std::string> Caption;
  std::string Sound;
};

class Story {
 public:
  // Reads the story file. A missing or damaged file leaves the story empty: every story screen
  // shows the cleared picture and text areas and nothing else.
  Story();
  Story(const Story&) = delete;
  Story& operator=(const Story&) = delete;

  // The chapter label of a stage: "@Stage" + n, "@StageFinal" (25) or "@StageAnother" (26).
  static std::string LabelOf(int stage);
  // Jumps to the stage's chapter on a fresh page with blank picture and text areas.
  void StartChapter(int stage);
  // Runs the script to the end of the next page.
  void NextPage();
  // The chapter was closed: the script may run on at the next chapter.
  void Close();
  // The page shown is the chapter's last: the script stopped.
  bool AtChapterEnd() const { return Script.Stopped; }

  StoryPage Page;
  ScriptEngine Script;

 private:
  void ShowParagraph(const std::vector<std::string>& lines, std::string& result);
  void ShowImage(const std::vector<std::string>& words, std::string& result);
  void PlaySound(const std::vector<std::string>& words, std::string& result);
  void SetTitle(const std::vector<std::string>& words, std::string& result);
  void SetLineCount(const std::vector<std::string>& words, std::string& result);
};

}  // namespace wf
