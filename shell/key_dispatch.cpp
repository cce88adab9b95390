#include "shell/key_dispatch.h"

#include <cstdint>

#include "draw/range_screen.h"
#include "draw/screen_common.h"
#include "game/game_data.h"
#include "shell/main_form.h"

namespace wf {
namespace {

// A key of one screen: a click at the centre of the control's rectangle, or, for a key with no
// control on the screen, an action of its own.
struct KeyBinding {
  std::uint8_t screen = 0;
  int code = 0;
  Rect (*control)() = nullptr;
  void (*action)() = nullptr;
};

template <const Rect& kRect>
Rect Fixed() {
  return kRect;
}
template <int kRow>
Rect QuestionRow() {
  return RowRects[kRow];
}
template <int kLevel>
Rect LevelColumn() {
  return LevelRects[kLevel];
}

constexpr KeyBinding kBindings[] = {
    // "Click to continue" screens.
    {ssTitle, kKeyEnter, Fixed<ScreenRect>},
    {ssTitle, ' ', Fixed<ScreenRect>},
    {ssStageIntro, kKeyEnter, Fixed<ScreenRect>},
    {ssStageIntro, ' ', Fixed<ScreenRect>},
    {ssAnswer, kKeyEnter, Fixed<ScreenRect>},
    {ssAnswer, ' ', Fixed<ScreenRect>},
    {ssDead, kKeyEnter, Fixed<ScreenRect>},
    {ssDead, ' ', Fixed<ScreenRect>},
    {ssNightfall, kKeyEnter, Fixed<ScreenRect>},
    {ssNightfall, ' ', Fixed<ScreenRect>},
    {ssStageClear, kKeyEnter, Fixed<ScreenRect>},
    {ssStageClear, ' ', Fixed<ScreenRect>},
    // The story: the next page anywhere off the close button.
    {ssStory, kKeyEnter, Fixed<StoryTextRect>},
    {ssStory, ' ', Fixed<StoryTextRect>},
    {ssStory, kKeyRight, Fixed<StoryTextRect>},
    {ssStory, kKeyEscape, Fixed<StoryCloseRect>},
    // Stage select: the arrows act only where they are shown, as their clicks do.
    {ssStageSelect, kKeyLeft, Fixed<PrevStageRect>},
    {ssStageSelect, kKeyRight, Fixed<NextStageRect>},
    {ssStageSelect, kKeyEnter, Fixed<ThumbnailRect>},
    {ssStageSelect, 'c', Fixed<ConfigButtonRect>},
    // Range settings.
    {ssRangeSettings, '1', LevelColumn<1>},
    {ssRangeSettings, '2', LevelColumn<2>},
    {ssRangeSettings, '3', LevelColumn<3>},
    {ssRangeSettings, '4', LevelColumn<4>},
    {ssRangeSettings, '5', LevelColumn<5>},
    {ssRangeSettings, kKeyEnter, Fixed<DecideButtonRect>},
    // The question: rows 1..8, and "分からない" on 0 and 9.
    {ssQuestion, '1', QuestionRow<1>},
    {ssQuestion, '2', QuestionRow<2>},
    {ssQuestion, '3', QuestionRow<3>},
    {ssQuestion, '4', QuestionRow<4>},
    {ssQuestion, '5', QuestionRow<5>},
    {ssQuestion, '6', QuestionRow<6>},
    {ssQuestion, '7', QuestionRow<7>},
    {ssQuestion, '8', QuestionRow<8>},
    {ssQuestion, '9', QuestionRow<9>},
    {ssQuestion, '0', QuestionRow<9>},
};

// The click a mouse would make at the centre of the rectangle. The pointer has not moved, so
// hover and row panning follow its real position again afterwards.
void ClickAtCentre(const Rect& rect) {
  const int pointer_x = MouseX;
  const int pointer_y = MouseY;
  TrackMouse(rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2);
  DispatchClick();
  TrackMouse(pointer_x, pointer_y);
}

}  // namespace

bool DispatchKey(const KeyPress& key) {
  if (key.ctrl || key.alt) return false;
  for (const KeyBinding& binding : kBindings) {
    if (binding.screen != CurrentGame.ScreenState || binding.code != key.code) continue;
    if (binding.control != nullptr) {
      ClickAtCentre(binding.control());
    } else if (binding.action != nullptr) {
      binding.action();
    }
    return true;
  }
  return false;
}

}  // namespace wf
