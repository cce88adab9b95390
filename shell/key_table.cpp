#include "shell/key_table.h"

#include "draw/battle_screen.h"
#include "draw/range_screen.h"
#include "draw/screen_common.h"
#include "shell/program.h"

namespace wf {
namespace {

// Where a key acts: on every screen, in the records view over the stage select, or on one
// screen (outside the records view).
enum class KeyScope { kEverywhere, kRecordsView, kScreen };

struct KeyBinding {
  KeyScope Scope = KeyScope::kScreen;
  Screen OnScreen = Screen::kTitle;
  int Code = 0;
  // The control the key clicks, or else the key's own action.
  Rect (*Control)(const ScreenSession&) = nullptr;
  void (*Action)(Program&) = nullptr;
};

template <const Rect& kRect>
Rect Fixed(const ScreenSession&) {
  return kRect;
}
template <int kRow>
Rect QuestionRow(const ScreenSession& session) {
  return session.RowRects[kRow];
}
template <int kLevel>
Rect LevelColumn(const ScreenSession&) {
  return LevelRects[kLevel];
}

constexpr KeyBinding Click(Screen screen, int code, Rect (*control)(const ScreenSession&)) {
  return {KeyScope::kScreen, screen, code, control, nullptr};
}
constexpr KeyBinding Act(KeyScope scope, Screen screen, int code, void (*action)(Program&)) {
  return {scope, screen, code, nullptr, action};
}

}  // namespace

// The actions reach the program's own operations.
struct KeyActions {
  static void ToggleSpeech(Program& program) { program.ToggleSpeech(); }
  static void SpeakAgain(Program& program) {
    const Screen screen = ScreenOf(program.CurrentGame().Record);
    if (screen == Screen::kQuestion || screen == Screen::kAnswer) program.SpeakAskedWord();
  }
  static void OpenRecords(Program& program) { program.OpenRecords(); }
  static void CloseRecords(Program& program) { program.CloseRecords(); }
  // On the last page of a chapter the keys that turn the page close the story, as Esc does.
  static void TurnStoryPage(Program& program) {
    ClickAtCentre(program, program.CurrentStory().AtChapterEnd() ? StoryCloseRect : StoryTextRect);
  }
  // The click a mouse would make at the centre of the rectangle. The pointer has not moved, so
  // hover and row panning follow its real position again afterwards.
  static void ClickAtCentre(Program& program, const Rect& rect) {
    const ScreenSession& session = program.Session();
    const int pointer_x = session.MouseX;
    const int pointer_y = session.MouseY;
    program.TrackMouse(rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2);
    program.Click();
    program.TrackMouse(pointer_x, pointer_y);
  }
};

namespace {

constexpr KeyBinding kBindings[] = {
    Act(KeyScope::kEverywhere, Screen::kTitle, 'm', KeyActions::ToggleSpeech),
    Act(KeyScope::kEverywhere, Screen::kTitle, 's', KeyActions::SpeakAgain),
    Act(KeyScope::kRecordsView, Screen::kStageSelect, kKeyEscape, KeyActions::CloseRecords),
    // "Click to continue" screens.
    Click(Screen::kTitle, kKeyEnter, Fixed<ScreenRect>),
    Click(Screen::kTitle, ' ', Fixed<ScreenRect>),
    Click(Screen::kStageIntro, kKeyEnter, Fixed<ScreenRect>),
    Click(Screen::kStageIntro, ' ', Fixed<ScreenRect>),
    Click(Screen::kAnswer, kKeyEnter, Fixed<ScreenRect>),
    Click(Screen::kAnswer, ' ', Fixed<ScreenRect>),
    Click(Screen::kDead, kKeyEnter, Fixed<ScreenRect>),
    Click(Screen::kDead, ' ', Fixed<ScreenRect>),
    Click(Screen::kNightfall, kKeyEnter, Fixed<ScreenRect>),
    Click(Screen::kNightfall, ' ', Fixed<ScreenRect>),
    Click(Screen::kStageClear, kKeyEnter, Fixed<ScreenRect>),
    Click(Screen::kStageClear, ' ', Fixed<ScreenRect>),
    // The story: the next page anywhere off the close button.
    Act(KeyScope::kScreen, Screen::kStory, kKeyEnter, KeyActions::TurnStoryPage),
    Act(KeyScope::kScreen, Screen::kStory, ' ', KeyActions::TurnStoryPage),
    Act(KeyScope::kScreen, Screen::kStory, kKeyRight, KeyActions::TurnStoryPage),
    Click(Screen::kStory, kKeyEscape, Fixed<StoryCloseRect>),
    // Stage select: the arrows act only where they are shown, as their clicks do.
    Click(Screen::kStageSelect, kKeyLeft, Fixed<PrevStageRect>),
    Click(Screen::kStageSelect, kKeyRight, Fixed<NextStageRect>),
    Click(Screen::kStageSelect, kKeyEnter, Fixed<ThumbnailRect>),
    Click(Screen::kStageSelect, 'c', Fixed<ConfigButtonRect>),
    Act(KeyScope::kScreen, Screen::kStageSelect, 'r', KeyActions::OpenRecords),
    // Range settings.
    Click(Screen::kRangeSettings, '1', LevelColumn<1>),
    Click(Screen::kRangeSettings, '2', LevelColumn<2>),
    Click(Screen::kRangeSettings, '3', LevelColumn<3>),
    Click(Screen::kRangeSettings, '4', LevelColumn<4>),
    Click(Screen::kRangeSettings, '5', LevelColumn<5>),
    Click(Screen::kRangeSettings, kKeyEnter, Fixed<DecideButtonRect>),
    // The question: rows 1..8, and "分からない" on 0 and 9.
    Click(Screen::kQuestion, '1', QuestionRow<1>),
    Click(Screen::kQuestion, '2', QuestionRow<2>),
    Click(Screen::kQuestion, '3', QuestionRow<3>),
    Click(Screen::kQuestion, '4', QuestionRow<4>),
    Click(Screen::kQuestion, '5', QuestionRow<5>),
    Click(Screen::kQuestion, '6', QuestionRow<6>),
    Click(Screen::kQuestion, '7', QuestionRow<7>),
    Click(Screen::kQuestion, '8', QuestionRow<8>),
    Click(Screen::kQuestion, '9', QuestionRow<kDontKnowRow>),
    Click(Screen::kQuestion, '0', QuestionRow<kDontKnowRow>),
};

bool Applies(const KeyBinding& binding, Screen screen, bool records_shown) {
  switch (binding.Scope) {
    case KeyScope::kEverywhere:
      return true;
    case KeyScope::kRecordsView:
      return records_shown;
    case KeyScope::kScreen:
      return !records_shown && binding.OnScreen == screen;
  }
  return false;
}

}  // namespace

bool KeyTable::Dispatch(Program& program, const KeyPress& key) {
  if (key.Ctrl || key.Alt) return false;
  const bool records_shown = program.Session().RecordsShown;
  const Screen screen = ScreenOf(program.CurrentGame().Record);
  for (const KeyBinding& binding : kBindings) {
    if (binding.Code != key.Code || !Applies(binding, screen, records_shown)) continue;
    // The keyboard is in use: the hover tint no longer marks anything until the pointer moves.
    program.Session().HoverShown = false;
    if (binding.Control != nullptr) {
      KeyActions::ClickAtCentre(program, binding.Control(program.Session()));
    } else {
      binding.Action(program);
    }
    return true;
  }
  // The records view takes every other key.
  return records_shown;
}

}  // namespace wf
