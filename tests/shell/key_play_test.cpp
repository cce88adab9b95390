// Keyboard play through the program: every key of every screen does what a click on its
// control does (same record, sounds, flash and next screen), keys with no control or with Ctrl
// or Alt held do nothing, and the window keys change and remember the scale and full screen.
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "draw/range_screen.h"
#include "draw/screen_common.h"
#include "game/game_data.h"
#include "shell/settings.h"
#include "tests/common/story_screen_test.h"
#include "tests/common/synthetic_words.h"
#include "texts.h"

namespace wf::test {
namespace {

// Holds everything a key or a click can change, taken after the action: the whole record, the
// sound paths in order, the flash countdown, the caption and the story's line count.
struct KeyOutcome {
  GameData Game;
  std::vector<std::string> Sounds;
  int Flash = 0;
  std::string Caption;
  int StoryLines = 0;
  std::vector<std::uint8_t> StoryPage;  // the window, on the story only (it has no hover)
};

// Compares every byte of the two records, so a change in any field counts.
bool SameRecord(const GameData& a, const GameData& b) {
  return std::memcmp(&a, &b, sizeof(GameData)) == 0;
}

class KeyPlay : public StoryScreenTest {
 public:
  // Screens reached the way play reaches them, from a new game's range 1..3.
  void OnRange() { Program_->ShowScreen(Screen::kRangeSettings); }
  void OnIntro() { Program_->ShowScreen(Screen::kStageIntro); }
  void OnClear() {
    CurrentGame_.Stage = 1;
    Program_->ShowScreen(Screen::kStageClear);
  }
  void OnStageSelect() {
    CurrentGame_.Stage = 2;
    Program_->ShowScreen(Screen::kStageSelect);
  }
  void OnQuestion() {
    CurrentGame_.Stage = 1;
    Program_->ShowScreen(Screen::kStageIntro);
    Program_->Click();
  }
  void OnAnswer() {
    OnQuestion();
    ClickRow(CurrentGame_.CorrectChoice);
  }
  void OnDead() {
    OnQuestion();
    // HP is set once the question is shown, so the wrong answer below takes the last hit point.
    CurrentGame_.HP = 1;
    ClickRow(CurrentGame_.CorrectChoice == 1 ? 2 : 1);  // the last hit point lost
    Program_->Click();                                  // past the answer
  }
  void OnNightfall() {
    OnDead();
    Program_->ShowScreen(Screen::kNightfall);
  }
  void OnStory() {
    Program_->OpenStory();  // from its start, whatever an earlier run left
    CurrentGame_.Stage = 1;
    Program_->ShowScreen(Screen::kStory);
  }
  void OnStoryLastPage() {
    OnStory();
    // Stops after at most 50 page clicks, so a story that never reaches its chapter end fails the
    // assertion below instead of looping.
    for (int page = 0; page < 50 && !Program_->CurrentStory().AtChapterEnd(); ++page) {
      ClickAt(StoryTextRect);
    }
    ASSERT_TRUE(Program_->CurrentStory().AtChapterEnd());
  }

 protected:
  using Prepare = void (KeyPlay::*)();

  // Puts the synthetic words on disk and leaves the title at once, so each test begins on the
  // range settings. The recordings are cleared so that start-up sounds count for no case.
  KeyPlay() : StoryScreenTest(true) {
    WriteMergedFile(".", SyntheticWords());
    Program_->Start();
    Program_->OnMouseDown(MouseButton::kLeft, 2, 2);  // the title loads the words
    Platform_.ClearRecordings();
  }

  // Puts the game on a screen from a fixed start, runs the action and records what it did.
  KeyOutcome Run(Prepare prepare, const std::function<void()>& act) {
    // Every run of a case starts from the same record, with no flash and the same random seed. The
    // run with no action, the click and the key therefore draw the same choices and differ only by
    // what the action did.
    CurrentGame_ = Start_;
    Session_.FlashCountdown = 0;
    Game_.Random.Seed(20261212);
    (this->*prepare)();
    // Clearing here, after the setup, means only the action's sounds are compared.
    Platform_.ClearRecordings();
    act();
    KeyOutcome outcome{CurrentGame_,
                       {},
                       Session_.FlashCountdown,
                       Platform_.Caption(),
                       static_cast<int>(Program_->CurrentStory().Page.Lines.size()),
                       {}};
    for (const auto& sound : Platform_.Sounds()) outcome.Sounds.push_back(sound.Path);
    // Pixels are kept only on the story, so on other screens the pages compare as empty.
    if (ScreenOf(CurrentGame_) == Screen::kStory) {
      const ConstPixelSurface window = Platform_.Window();
      outcome.StoryPage.assign(window.Pixels, window.Pixels + window.Stride * window.Height);
    }
    return outcome;
  }

  void Key(int code, bool ctrl = false, bool alt = false) {
    Program_->OnKeyDown({code, ctrl, alt});
  }
  void ClickAt(const Rect& rect) {
    // Clicks the centre of the rectangle: a rect with Left 10 and width 20 is clicked at x 20.
    Program_->OnMouseDown(MouseButton::kLeft, rect.Left + rect.Width() / 2,
                          rect.Top + rect.Height() / 2);
  }
  void ClickRow(int row) { ClickAt(Session_.RowRects[static_cast<std::size_t>(row)]); }

  // The record the test captured on the range settings; Run restores it before each setup.
  GameData Start_;
};

// Each case is played three times from the same start: with no action, with a click on the control
// and with the key. The key must match the click on the record, sounds, flash, caption, story
// lines and page.
TEST_F(KeyPlay, EveryKeyActsAsTheClickOnItsControl) {
  ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kRangeSettings);
  Start_ = CurrentGame_;
  struct Case {
    const char* Name;
    Prepare Setup;
    int Key;
    Rect Control;
    Screen ScreenAfter;
  };
  const Prepare on_range = &KeyPlay::OnRange;
  const Prepare on_intro = &KeyPlay::OnIntro;
  const Prepare on_clear = &KeyPlay::OnClear;
  const Prepare on_stage_select = &KeyPlay::OnStageSelect;
  const Prepare on_question = &KeyPlay::OnQuestion;
  const Prepare on_answer = &KeyPlay::OnAnswer;
  const Prepare on_dead = &KeyPlay::OnDead;
  const Prepare on_nightfall = &KeyPlay::OnNightfall;
  const Prepare on_story = &KeyPlay::OnStory;
  const Prepare on_story_last_page = &KeyPlay::OnStoryLastPage;
  const auto& row_rects = Session_.RowRects;
  std::vector<Case> cases = {
      {"range 1", on_range, '1', LevelRects[1], Screen::kRangeSettings},
      {"range 4", on_range, '4', LevelRects[4], Screen::kRangeSettings},
      {"range 5", on_range, '5', LevelRects[5], Screen::kRangeSettings},
      {"range decide", on_range, kKeyEnter, DecideButtonRect, Screen::kStageSelect},
      {"previous stage", on_stage_select, kKeyLeft, PrevStageRect, Screen::kStageSelect},
      {"next stage, arrow not shown", on_stage_select, kKeyRight, NextStageRect,
       Screen::kStageSelect},
      {"start stage", on_stage_select, kKeyEnter, ThumbnailRect, Screen::kStageIntro},
      {"config", on_stage_select, 'c', ConfigButtonRect, Screen::kRangeSettings},
      {"intro enter", on_intro, kKeyEnter, ScreenRect, Screen::kQuestion},
      {"intro space", on_intro, ' ', ScreenRect, Screen::kQuestion},
      {"don't know 0", on_question, '0', row_rects[9], Screen::kAnswer},
      {"don't know 9", on_question, '9', row_rects[9], Screen::kAnswer},
      {"answer enter", on_answer, kKeyEnter, ScreenRect, Screen::kQuestion},
      {"answer space", on_answer, ' ', ScreenRect, Screen::kQuestion},
      {"dead enter", on_dead, kKeyEnter, ScreenRect, Screen::kQuestion},
      {"dead space", on_dead, ' ', ScreenRect, Screen::kQuestion},
      {"nightfall enter", on_nightfall, kKeyEnter, ScreenRect, Screen::kQuestion},
      {"nightfall space", on_nightfall, ' ', ScreenRect, Screen::kQuestion},
      {"clear enter", on_clear, kKeyEnter, ScreenRect, Screen::kStory},
      {"clear space", on_clear, ' ', ScreenRect, Screen::kStory},
      {"story enter", on_story, kKeyEnter, StoryTextRect, Screen::kStory},
      {"story space", on_story, ' ', StoryTextRect, Screen::kStory},
      {"story right", on_story, kKeyRight, StoryTextRect, Screen::kStory},
      {"story close", on_story, kKeyEscape, StoryCloseRect, Screen::kStageSelect},
      // On the chapter's last page the keys that turn pages close the story.
      {"last page enter", on_story_last_page, kKeyEnter, StoryCloseRect, Screen::kStageSelect},
      {"last page space", on_story_last_page, ' ', StoryCloseRect, Screen::kStageSelect},
      {"last page right", on_story_last_page, kKeyRight, StoryCloseRect, Screen::kStageSelect},
      {"last page escape", on_story_last_page, kKeyEscape, StoryCloseRect, Screen::kStageSelect},
  };
  // Rows 1 to 8 answer by their digit: '0' + 3 is the key '3', compared with a click on row 3.
  for (int row = 1; row <= 8; ++row) {
    cases.push_back({"row", on_question, '0' + row, row_rects[row], Screen::kAnswer});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SCOPED_TRACE(c.Key);
    // The run with no action gives the state to compare against, so a case that changes nothing is
    // caught.
    const KeyOutcome before = Run(c.Setup, [] {});
    const KeyOutcome by_click = Run(c.Setup, [&] { ClickAt(c.Control); });
    const KeyOutcome by_key = Run(c.Setup, [&] { Key(c.Key); });
    EXPECT_EQ(ScreenOf(by_key.Game), c.ScreenAfter);
    EXPECT_TRUE(SameRecord(by_key.Game, by_click.Game));
    EXPECT_EQ(by_key.Sounds, by_click.Sounds);
    EXPECT_EQ(by_key.Flash, by_click.Flash);
    EXPECT_EQ(by_key.Caption, by_click.Caption);
    EXPECT_EQ(by_key.StoryLines, by_click.StoryLines);
    EXPECT_TRUE(by_key.StoryPage == by_click.StoryPage);
    // A change is a different record, any sound or a different story page. Every case must make
    // one except the next arrow not shown, where the key and the click alike do nothing.
    const bool changed = !SameRecord(by_key.Game, before.Game) || !by_key.Sounds.empty() ||
                         by_key.StoryPage != before.StoryPage;
    EXPECT_EQ(changed, std::string_view(c.Name) != "next stage, arrow not shown");
  }
}

TEST_F(KeyPlay, KeysOfOtherScreensAndKeysWithCtrlOrAltDoNothing) {
  ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kRangeSettings);
  Start_ = CurrentGame_;
  struct Case {
    Prepare Setup;
    KeyPress Key;
  };
  const Prepare on_stage_select = &KeyPlay::OnStageSelect;
  const Prepare on_question = &KeyPlay::OnQuestion;
  const Prepare on_answer = &KeyPlay::OnAnswer;
  const Prepare on_story = &KeyPlay::OnStory;
  // These cover Ctrl or Alt with a digit, Enter and 'c' on the question, a digit and Escape on the
  // stage select, a digit on the answer and Left on the story. None of them matches a control on
  // its screen.
  const Case cases[] = {
      {on_question, {'1', true, false}},        {on_question, {'1', false, true}},
      {on_question, {kKeyEnter, false, false}}, {on_question, {'c', false, false}},
      {on_stage_select, {'1', false, false}},   {on_stage_select, {kKeyEscape, false, false}},
      {on_answer, {'1', false, false}},         {on_story, {kKeyLeft, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key.Code);
    const KeyOutcome before = Run(c.Setup, [] {});
    const KeyOutcome after = Run(c.Setup, [&] { Program_->OnKeyDown(c.Key); });
    EXPECT_TRUE(SameRecord(after.Game, before.Game));
    EXPECT_TRUE(after.Sounds.empty());
    EXPECT_TRUE(after.StoryPage == before.StoryPage);
  }
}

TEST_F(KeyPlay, AKeyLeavesThePointerWhereTheMouseIs) {
  Start_ = CurrentGame_;
  const Rect row = Session_.RowRects[2];
  // The pointer is moved over row 2 before the key chooses row 9, the don't-know row used for '9'
  // above.
  Run(&KeyPlay::OnQuestion, [&] {
    Program_->OnMouseMove(300, row.Top + 5);
    Key('9');
  });
  ASSERT_EQ(ScreenOf(CurrentGame_), Screen::kAnswer);
  // The key's choice did not move the recorded pointer to the chosen row.
  EXPECT_EQ(Session_.MouseX, 300);
  EXPECT_EQ(Session_.MouseY, row.Top + 5);
}

// The hover tint marks what the pointer is over only while the mouse is in use: after a key it
// is gone, on the screen the key leads to as on the one it stays on, until the pointer moves.
TEST_F(KeyPlay, AKeyHidesTheHoverTintUntilThePointerMoves) {
  Start_ = CurrentGame_;
  struct Case {
    const char* Name;
    Prepare Setup;
    std::vector<int> Keys;
    Rect Hovered;
  };
  const Case cases[] = {
      // "分からない", then on to the next question: the pointer still lies on row 2.
      {"question row", &KeyPlay::OnQuestion, {'9', kKeyEnter}, Session_.RowRects[2]},
      // Level 1 alone chosen while the pointer lies on it.
      {"range level", &KeyPlay::OnRange, {'1'}, LevelRects[1]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The point is inside the hovered rectangle, 4 pixels in from its right edge and at half its
    // height.
    const int x = c.Hovered.Right - 4;
    const int y = c.Hovered.Top + c.Hovered.Height() / 2;
    Pixel hidden;
    Run(c.Setup, [&] {
      Program_->OnMouseMove(x, y);
      for (int key : c.Keys) Key(key);
      // Read while the tint is hidden; the move that follows brings the tint back at the same
      // place.
      hidden = Platform_.WindowPixel(x, y);
      EXPECT_FALSE(Session_.HoverShown);
      Program_->OnMouseMove(x, y);
    });
    const Pixel shown_again = Platform_.WindowPixel(x, y);
    // The tint halves green and blue and moves red halfway to 255: a hidden pixel (100, 80, 60)
    // shows again as (177, 40, 30).
    EXPECT_EQ(shown_again.Red, (hidden.Red + 255) / 2) << "the tint is back after a move";
    EXPECT_EQ(shown_again.Green, hidden.Green / 2);
    EXPECT_EQ(shown_again.Blue, hidden.Blue / 2);
    // A zero green would halve to zero and hide whether the tint came back.
    EXPECT_GT(hidden.Green, 0) << "a pixel the tint changes";
    EXPECT_TRUE(Session_.HoverShown);
  }
}

// Reads the whole settings file as text, to check how a value is written.
std::string SettingsText() {
  std::ifstream file(HostSettingsPath());
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST_F(KeyPlay, WindowKeysChangeScaleAndFullScreenOnAnyScreenAndRememberThem) {
  const GameData before = CurrentGame_;
  // The desktop fits scale 3 at most: one Ctrl+plus gives 2, the next gives 3, and a third stays
  // at 3.
  Platform_.SetMaxWindowScale(3);
  Key('+', true);
  EXPECT_EQ(Platform_.WindowScale(), 2);
  // Each change is written to the settings at once, as loading them back shows.
  EXPECT_EQ(LoadSettings().Scale, 2);
  Key('+', true);
  Key('+', true);  // beyond what fits the desktop
  EXPECT_EQ(Platform_.WindowScale(), 3);
  EXPECT_EQ(LoadSettings().Scale, 3);
  Key('-', true);
  EXPECT_EQ(LoadSettings().Scale, 2);
  Key('+');  // plus alone is no window key
  EXPECT_EQ(Platform_.WindowScale(), 2);

  // F11 turns full screen on and Alt+Enter turns it off. Both changes are saved, and the scale set
  // above is kept.
  Key(kKeyF11);
  EXPECT_TRUE(Platform_.FullScreen());
  EXPECT_TRUE(LoadSettings().Fullscreen);
  Key(kKeyEnter, false, true);
  EXPECT_FALSE(Platform_.FullScreen());
  const Settings remembered = LoadSettings();
  EXPECT_FALSE(remembered.Fullscreen);
  EXPECT_EQ(remembered.Scale, 2);
  EXPECT_TRUE(remembered.Speech);
  // Alt + Enter on the range settings is not "決定".
  EXPECT_TRUE(SameRecord(CurrentGame_, before));
  EXPECT_TRUE(Platform_.Sounds().empty());
}

TEST_F(KeyPlay, TheWindowKeysKeepTheSpeechSettingAsTheFileHasIt) {
  Settings settings;
  settings.Speech = false;
  // The file says speech off, and the F11 rewrite must keep that while writing full screen as on.
  ASSERT_TRUE(SaveSettings(settings));
  Key(kKeyF11);
  EXPECT_FALSE(LoadSettings().Speech);
  EXPECT_NE(SettingsText().find("fullscreen=on"), std::string::npos);
}

}  // namespace
}  // namespace wf::test
