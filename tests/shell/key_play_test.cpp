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

struct KeyOutcome {
  GameData game;
  std::vector<std::string> sounds;
  int flash = 0;
  std::string caption;
  int story_lines = 0;
  std::vector<std::uint8_t> story_page;  // the window, on the story only (it has no hover)
};

bool SameRecord(const GameData& a, const GameData& b) {
  return std::memcmp(&a, &b, sizeof(GameData)) == 0;
}

class KeyPlay : public StoryScreenTest {
 public:
  // Screens reached the way play reaches them, from a new game's range 1..3.
  void OnRange() { program_->ShowScreen(Screen::kRangeSettings); }
  void OnIntro() { program_->ShowScreen(Screen::kStageIntro); }
  void OnClear() {
    CurrentGame.Stage = 1;
    program_->ShowScreen(Screen::kStageClear);
  }
  void OnStageSelect() {
    CurrentGame.Stage = 2;
    program_->ShowScreen(Screen::kStageSelect);
  }
  void OnQuestion() {
    CurrentGame.Stage = 1;
    program_->ShowScreen(Screen::kStageIntro);
    program_->Click();
  }
  void OnAnswer() {
    OnQuestion();
    ClickRow(CurrentGame.CorrectChoice);
  }
  void OnDead() {
    OnQuestion();
    CurrentGame.HP = 1;
    ClickRow(CurrentGame.CorrectChoice == 1 ? 2 : 1);  // the last hit point lost
    program_->Click();                                 // past the answer
  }
  void OnNightfall() {
    OnDead();
    program_->ShowScreen(Screen::kNightfall);
  }
  void OnStory() {
    program_->OpenStory();  // from its start, whatever an earlier run left
    CurrentGame.Stage = 1;
    program_->ShowScreen(Screen::kStory);
  }
  void OnStoryLastPage() {
    OnStory();
    for (int page = 0; page < 50 && !program_->CurrentStory().AtChapterEnd(); ++page) {
      ClickAt(StoryTextRect);
    }
    ASSERT_TRUE(program_->CurrentStory().AtChapterEnd());
  }

 protected:
  using Prepare = void (KeyPlay::*)();

  KeyPlay() : StoryScreenTest(true) {
    WriteMergedFile(".", SyntheticWords());
    program_->Start();
    program_->OnMouseDown(MouseButton::kLeft, 2, 2);  // the title loads the words
    platform_.ClearRecordings();
  }

  // Puts the game on a screen from a fixed start, runs the action and records what it did.
  KeyOutcome Run(Prepare prepare, const std::function<void()>& act) {
    CurrentGame = start_;
    session_.FlashCountdown = 0;
    game_.Random.Seed(20261212);
    (this->*prepare)();
    platform_.ClearRecordings();
    act();
    KeyOutcome outcome{CurrentGame,
                       {},
                       session_.FlashCountdown,
                       platform_.Caption(),
                       static_cast<int>(program_->CurrentStory().Page.Lines.size()),
                       {}};
    for (const auto& sound : platform_.Sounds()) outcome.sounds.push_back(sound.path);
    if (ScreenOf(CurrentGame) == Screen::kStory) {
      const ConstPixelSurface window = platform_.Window();
      outcome.story_page.assign(window.pixels, window.pixels + window.stride * window.height);
    }
    return outcome;
  }

  void Key(int code, bool ctrl = false, bool alt = false) {
    program_->OnKeyDown({code, ctrl, alt});
  }
  void ClickAt(const Rect& rect) {
    program_->OnMouseDown(MouseButton::kLeft, rect.Left + rect.Width() / 2,
                          rect.Top + rect.Height() / 2);
  }
  void ClickRow(int row) { ClickAt(session_.RowRects[static_cast<std::size_t>(row)]); }

  GameData start_;
};

TEST_F(KeyPlay, EveryKeyActsAsTheClickOnItsControl) {
  ASSERT_EQ(ScreenOf(CurrentGame), Screen::kRangeSettings);
  start_ = CurrentGame;
  struct Case {
    const char* name;
    Prepare prepare;
    int key;
    Rect control;
    Screen screen_after;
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
  const auto& row_rects = session_.RowRects;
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
  for (int row = 1; row <= 8; ++row) {
    cases.push_back({"row", on_question, '0' + row, row_rects[row], Screen::kAnswer});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SCOPED_TRACE(c.key);
    const KeyOutcome before = Run(c.prepare, [] {});
    const KeyOutcome by_click = Run(c.prepare, [&] { ClickAt(c.control); });
    const KeyOutcome by_key = Run(c.prepare, [&] { Key(c.key); });
    EXPECT_EQ(ScreenOf(by_key.game), c.screen_after);
    EXPECT_TRUE(SameRecord(by_key.game, by_click.game));
    EXPECT_EQ(by_key.sounds, by_click.sounds);
    EXPECT_EQ(by_key.flash, by_click.flash);
    EXPECT_EQ(by_key.caption, by_click.caption);
    EXPECT_EQ(by_key.story_lines, by_click.story_lines);
    EXPECT_TRUE(by_key.story_page == by_click.story_page);
    const bool changed = !SameRecord(by_key.game, before.game) || !by_key.sounds.empty() ||
                         by_key.story_page != before.story_page;
    EXPECT_EQ(changed, std::string_view(c.name) != "next stage, arrow not shown");
  }
}

TEST_F(KeyPlay, KeysOfOtherScreensAndKeysWithCtrlOrAltDoNothing) {
  ASSERT_EQ(ScreenOf(CurrentGame), Screen::kRangeSettings);
  start_ = CurrentGame;
  struct Case {
    Prepare prepare;
    KeyPress key;
  };
  const Prepare on_stage_select = &KeyPlay::OnStageSelect;
  const Prepare on_question = &KeyPlay::OnQuestion;
  const Prepare on_answer = &KeyPlay::OnAnswer;
  const Prepare on_story = &KeyPlay::OnStory;
  const Case cases[] = {
      {on_question, {'1', true, false}},        {on_question, {'1', false, true}},
      {on_question, {kKeyEnter, false, false}}, {on_question, {'c', false, false}},
      {on_stage_select, {'1', false, false}},   {on_stage_select, {kKeyEscape, false, false}},
      {on_answer, {'1', false, false}},         {on_story, {kKeyLeft, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.code);
    const KeyOutcome before = Run(c.prepare, [] {});
    const KeyOutcome after = Run(c.prepare, [&] { program_->OnKeyDown(c.key); });
    EXPECT_TRUE(SameRecord(after.game, before.game));
    EXPECT_TRUE(after.sounds.empty());
    EXPECT_TRUE(after.story_page == before.story_page);
  }
}

TEST_F(KeyPlay, AKeyLeavesThePointerWhereTheMouseIs) {
  start_ = CurrentGame;
  const Rect row = session_.RowRects[2];
  Run(&KeyPlay::OnQuestion, [&] {
    program_->OnMouseMove(300, row.Top + 5);
    Key('9');
  });
  ASSERT_EQ(ScreenOf(CurrentGame), Screen::kAnswer);
  EXPECT_EQ(session_.MouseX, 300);
  EXPECT_EQ(session_.MouseY, row.Top + 5);
}

// The hover tint marks what the pointer is over only while the mouse is in use: after a key it
// is gone, on the screen the key leads to as on the one it stays on, until the pointer moves.
TEST_F(KeyPlay, AKeyHidesTheHoverTintUntilThePointerMoves) {
  start_ = CurrentGame;
  struct Case {
    const char* name;
    Prepare prepare;
    std::vector<int> keys;
    Rect hovered;
  };
  const Case cases[] = {
      // "分からない", then on to the next question: the pointer still lies on row 2.
      {"question row", &KeyPlay::OnQuestion, {'9', kKeyEnter}, session_.RowRects[2]},
      // Level 1 alone chosen while the pointer lies on it.
      {"range level", &KeyPlay::OnRange, {'1'}, LevelRects[1]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int x = c.hovered.Right - 4;
    const int y = c.hovered.Top + c.hovered.Height() / 2;
    Pixel hidden;
    Run(c.prepare, [&] {
      program_->OnMouseMove(x, y);
      for (int key : c.keys) Key(key);
      hidden = platform_.WindowPixel(x, y);
      EXPECT_FALSE(session_.HoverShown);
      program_->OnMouseMove(x, y);
    });
    const Pixel shown_again = platform_.WindowPixel(x, y);
    EXPECT_EQ(shown_again.Red, (hidden.Red + 255) / 2) << "the tint is back after a move";
    EXPECT_EQ(shown_again.Green, hidden.Green / 2);
    EXPECT_EQ(shown_again.Blue, hidden.Blue / 2);
    EXPECT_GT(hidden.Green, 0) << "a pixel the tint changes";
    EXPECT_TRUE(session_.HoverShown);
  }
}

std::string SettingsText() {
  std::ifstream file(HostSettingsPath());
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST_F(KeyPlay, WindowKeysChangeScaleAndFullScreenOnAnyScreenAndRememberThem) {
  const GameData before = CurrentGame;
  platform_.SetMaxWindowScale(3);
  Key('+', true);
  EXPECT_EQ(platform_.WindowScale(), 2);
  EXPECT_EQ(LoadSettings().scale, 2);
  Key('+', true);
  Key('+', true);  // beyond what fits the desktop
  EXPECT_EQ(platform_.WindowScale(), 3);
  EXPECT_EQ(LoadSettings().scale, 3);
  Key('-', true);
  EXPECT_EQ(LoadSettings().scale, 2);
  Key('+');  // plus alone is no window key
  EXPECT_EQ(platform_.WindowScale(), 2);

  Key(kKeyF11);
  EXPECT_TRUE(platform_.FullScreen());
  EXPECT_TRUE(LoadSettings().fullscreen);
  Key(kKeyEnter, false, true);
  EXPECT_FALSE(platform_.FullScreen());
  const Settings remembered = LoadSettings();
  EXPECT_FALSE(remembered.fullscreen);
  EXPECT_EQ(remembered.scale, 2);
  EXPECT_TRUE(remembered.speech);
  // Alt + Enter on the range settings is not "決定".
  EXPECT_TRUE(SameRecord(CurrentGame, before));
  EXPECT_TRUE(platform_.Sounds().empty());
}

TEST_F(KeyPlay, TheWindowKeysKeepTheSpeechSettingAsTheFileHasIt) {
  Settings settings;
  settings.speech = false;
  ASSERT_TRUE(SaveSettings(settings));
  Key(kKeyF11);
  EXPECT_FALSE(LoadSettings().speech);
  EXPECT_NE(SettingsText().find("fullscreen=on"), std::string::npos);
}

}  // namespace
}  // namespace wf::test
