// Keyboard play through the main form: every key of every screen does what a click on its
// control does (same record, sounds, flash and next screen), keys with no control or with Ctrl
// or Alt held do nothing, and the window keys change and remember the scale and full screen.
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "draw/range_screen.h"
#include "draw/screen_common.h"
#include "game/game_data.h"
#include "game/random.h"
#include "shell/application.h"
#include "shell/main_form.h"
#include "shell/settings.h"
#include "tests/common/story_screen_test.h"
#include "tests/common/synthetic_words.h"
#include "texts.h"

namespace wf::test {
namespace {

struct Outcome {
  GameData game;
  std::vector<std::string> sounds;
  std::int32_t flash = 0;
  std::string caption;
  std::int32_t story_lines = 0;
  std::vector<std::uint8_t> story_page;  // the window, on the story only (it has no hover)
};

class KeyPlay : public StoryScreenTest {
 protected:
  KeyPlay() : StoryScreenTest(true) {
    WriteMergedFile(".", SyntheticWords());
    form_ = std::make_unique<MainForm>();
    Application::SetMainForm(form_.get());
    form_->OnMouseDown(MouseButton::kLeft, 2, 2);  // the title loads the words
  }
  ~KeyPlay() override { form_.reset(); }

  // Puts the game on a screen from a fixed start, runs the action and records what it did.
  Outcome Run(const std::function<void()>& prepare, const std::function<void()>& act) {
    CurrentGame = start_;
    FlashCountdown = 0;
    SetRandomSeed(20261212);
    prepare();
    platform_.ClearRecordings();
    act();
    Outcome outcome{CurrentGame, {}, FlashCountdown, platform_.Caption(), StoryLineCount, {}};
    for (const auto& sound : platform_.Sounds()) outcome.sounds.push_back(sound.path);
    if (CurrentGame.ScreenState == Screen::kStory) {
      const ConstPixelSurface window = platform_.Window();
      outcome.story_page.assign(window.pixels, window.pixels + window.stride * window.height);
    }
    return outcome;
  }

  void Key(int code, bool ctrl = false, bool alt = false) { form_->OnKeyDown({code, ctrl, alt}); }
  void ClickAt(const Rect& rect) {
    form_->OnMouseDown(MouseButton::kLeft, rect.Left + rect.Width() / 2,
                       rect.Top + rect.Height() / 2);
  }

  std::unique_ptr<MainForm> form_;
  GameData start_;
};

bool SameRecord(const GameData& a, const GameData& b) {
  return std::memcmp(&a, &b, sizeof(GameData)) == 0;
}

// Screens reached the way play reaches them, from a new game's range 1..3.
void OnStageSelect() {
  CurrentGame.Stage = 2;
  SetScreenState(Screen::kStageSelect);
}
void OnQuestion() {
  CurrentGame.Stage = 1;
  SetScreenState(Screen::kStageIntro);
  DispatchClick();
}
void OnAnswer() {
  OnQuestion();
  MouseX = 300;
  MouseY = RowRects[CurrentGame.CorrectChoice].Top + 5;
  DispatchClick();
}
void OnDead() {
  OnQuestion();
  CurrentGame.HP = 1;
  MouseX = 300;
  MouseY = RowRects[CurrentGame.CorrectChoice == 1 ? 2 : 1].Top + 5;
  DispatchClick();  // the last hit point lost
  DispatchClick();  // past the answer
}
void OnNightfall() {
  OnDead();
  SetScreenState(Screen::kNightfall);
}
void OnStory() {
  CurrentGame.Stage = 1;
  SetScreenState(Screen::kStory);
}

TEST_F(KeyPlay, EveryKeyActsAsTheClickOnItsControl) {
  ASSERT_EQ(CurrentGame.ScreenState, Screen::kRangeSettings);
  start_ = CurrentGame;
  struct Case {
    const char* name;
    void (*prepare)();
    int key;
    Rect control;
    std::uint8_t screen_after;
  };
  const auto on_range = [] { SetScreenState(Screen::kRangeSettings); };
  const auto on_intro = [] { SetScreenState(Screen::kStageIntro); };
  const auto on_clear = [] {
    CurrentGame.Stage = 1;
    SetScreenState(Screen::kStageClear);
  };
  std::vector<Case> cases = {
      {"range 1", on_range, '1', LevelRects[1], Screen::kRangeSettings},
      {"range 4", on_range, '4', LevelRects[4], Screen::kRangeSettings},
      {"range 5", on_range, '5', LevelRects[5], Screen::kRangeSettings},
      {"range decide", on_range, kKeyEnter, DecideButtonRect, Screen::kStageSelect},
      {"previous stage", OnStageSelect, kKeyLeft, PrevStageRect, Screen::kStageSelect},
      {"next stage, arrow not shown", OnStageSelect, kKeyRight, NextStageRect, Screen::kStageSelect},
      {"start stage", OnStageSelect, kKeyEnter, ThumbnailRect, Screen::kStageIntro},
      {"config", OnStageSelect, 'c', ConfigButtonRect, Screen::kRangeSettings},
      {"intro enter", on_intro, kKeyEnter, ScreenRect, Screen::kQuestion},
      {"intro space", on_intro, ' ', ScreenRect, Screen::kQuestion},
      {"don't know 0", OnQuestion, '0', RowRects[9], Screen::kAnswer},
      {"don't know 9", OnQuestion, '9', RowRects[9], Screen::kAnswer},
      {"answer enter", OnAnswer, kKeyEnter, ScreenRect, Screen::kQuestion},
      {"answer space", OnAnswer, ' ', ScreenRect, Screen::kQuestion},
      {"dead enter", OnDead, kKeyEnter, ScreenRect, Screen::kQuestion},
      {"dead space", OnDead, ' ', ScreenRect, Screen::kQuestion},
      {"nightfall enter", OnNightfall, kKeyEnter, ScreenRect, Screen::kQuestion},
      {"nightfall space", OnNightfall, ' ', ScreenRect, Screen::kQuestion},
      {"clear enter", on_clear, kKeyEnter, ScreenRect, Screen::kStory},
      {"clear space", on_clear, ' ', ScreenRect, Screen::kStory},
      {"story enter", OnStory, kKeyEnter, StoryTextRect, Screen::kStory},
      {"story space", OnStory, ' ', StoryTextRect, Screen::kStory},
      {"story right", OnStory, kKeyRight, StoryTextRect, Screen::kStory},
      {"story close", OnStory, kKeyEscape, StoryCloseRect, Screen::kStageSelect},
  };
  for (int row = 1; row <= 8; ++row) {
    cases.push_back({"row", OnQuestion, '0' + row, RowRects[row], Screen::kAnswer});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SCOPED_TRACE(c.key);
    const Outcome before = Run(c.prepare, [] {});
    const Outcome by_click = Run(c.prepare, [&] { ClickAt(c.control); });
    const Outcome by_key = Run(c.prepare, [&] { Key(c.key); });
    EXPECT_EQ(by_key.game.ScreenState, c.screen_after);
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
  ASSERT_EQ(CurrentGame.ScreenState, Screen::kRangeSettings);
  start_ = CurrentGame;
  struct Case {
    void (*prepare)();
    KeyPress key;
  };
  const Case cases[] = {
      {OnQuestion, {'1', true, false}},        {OnQuestion, {'1', false, true}},
      {OnQuestion, {kKeyEnter, false, false}}, {OnQuestion, {'c', false, false}},
      {OnStageSelect, {'1', false, false}},    {OnStageSelect, {kKeyEscape, false, false}},
      {OnAnswer, {'1', false, false}},         {OnStory, {kKeyLeft, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.code);
    const Outcome before = Run(c.prepare, [] {});
    const Outcome after = Run(c.prepare, [&] { form_->OnKeyDown(c.key); });
    EXPECT_TRUE(SameRecord(after.game, before.game));
    EXPECT_TRUE(after.sounds.empty());
    EXPECT_TRUE(after.story_page == before.story_page);
  }
}

TEST_F(KeyPlay, AKeyLeavesHoverWithThePointerWhereTheMouseIs) {
  start_ = CurrentGame;
  Run(OnQuestion, [&] {
    form_->OnMouseMove(300, RowRects[2].Top + 5);
    Key('9');
  });
  ASSERT_EQ(CurrentGame.ScreenState, Screen::kAnswer);
  EXPECT_EQ(MouseX, 300);
  EXPECT_EQ(MouseY, RowRects[2].Top + 5);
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
