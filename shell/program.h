// The program: one game, its screens, its story and its boxes, driven by one plain loop. Each
// step delivers the window's pending events, runs the frame work that is due (the title's
// blink, the red flash) and leaves the window showing the current screen. A step never waits,
// so a native loop sleeps between steps (RunProgram) and a browser calls one step per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "draw/notice.h"
#include "draw/screen_session.h"
#include "game/battle_rules.h"
#include "game/game.h"
#include "platform/platform.h"
#include "script/story.h"
#include "shell/message_queue.h"
#include "support/assertion.h"

namespace wf {

class Program : public WindowEvents {
 public:
  // Exit statuses besides 0.
  static constexpr int kFailureStatus = 1;
  static constexpr int kBrokenInvariantStatus = 3;
  // The longest rest between steps, so that a stop request is seen soon.
  static constexpr std::uint32_t kLongestRest = 250;

  Program();
  ~Program() override;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Shows the title; a title picture that cannot be loaded is reported and ends the program.
  void Start();
  // One pass of the loop; false once the program has ended.
  bool Step();
  // How long the loop may rest before the next step: until the next frame work is due, and
  // never longer than kLongestRest.
  std::uint32_t MillisecondsUntilDue() const;
  int ExitStatus() const { return ExitStatus_; }

  // The window's events.
  void OnPaint() override;
  void OnMouseDown(MouseButton button, int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnKeyDown(const KeyPress& key) override;
  void OnClose() override;
  void OnMessageAnswer(MessageAnswer answer) override;
  void OnHidden() override;
  void OnSessionEnd() override;

  const Game& CurrentGame() const { return *Game_; }
  Game& CurrentGame() { return *Game_; }
  const ScreenSession& Session() const { return Session_; }
  ScreenSession& Session() { return Session_; }
  const Story& CurrentStory() const { return *Story_; }
  // Reads the story file (again); the program reads it once when it is made.
  void OpenStory();
  bool GameLoaded() const { return GameLoaded_; }

  // The click at the pointer's place on the current screen (left button).
  void Click();
  // Moves the pointer and redraws what hovers under it.
  void TrackMouse(int x, int y);
  // Sets the screen and draws it.
  void ShowScreen(Screen screen);
  // Shows what a rule did: cue, answer message, flash, screen and spoken word.
  void ShowOutcome(const Outcome& outcome);

 private:
  // Runs a handler, reporting a picture that could not be loaded (play goes on) and a broken
  // invariant (the program ends, keeping a sound record).
  template <typename Handler>
  void Guarded(Handler handler) {
    try {
      handler();
    } catch (const PictureError& error) {
      ReportPictureError(error);
    } catch (const AssertionError& error) {
      EndWithBrokenInvariant(error.Where());
    }
  }
  void ReportPictureError(const PictureError& error);
  void EndWithBrokenInvariant(const std::string& where);

  void DrawScreen();
  void Repaint();
  void FlashStep();
  void RunFrameWork(std::uint32_t now);
  void RedrawHover();
  void ClickOnScreen();
  void ClickOnStageSelect();
  void ClickOnRange();
  void ClickOnQuestion();
  void ClickOnStory();
  void OpenRecords();
  void CloseRecords();
  void EndStory();
  void NextStoryPage();
  void ToggleSpeech();
  void SpeakAskedWord();
  void PlayCue(std::string_view file_name);

  // Start-up at the title's click: the words, then the save or a new game.
  void StartGame();
  bool LoadWords();
  void LoadOrStartGame();
  void ConvertVer2Save(std::shared_ptr<const GameData> ver2_record);
  void OfferNewGameOverDamagedSave();
  void EnterLoadedGame();
  // Shows a failure that ends the program once its box is answered.
  void EndWithBox(std::string_view text, std::string_view caption);

  // The close's save, offering a retry on failure.
  void TrySaveBeforeEnd();
  void End(int status);

  friend struct KeyActions;

  std::unique_ptr<Game> Game_;
  ScreenSession Session_;
  std::unique_ptr<Story> Story_;
  MessageQueue Messages_;
  bool GameLoaded_ = false;
  bool Ending_ = false;
  int ExitStatus_ = 0;
  std::uint32_t LastBlink_ = 0;
  std::uint32_t LastFlash_ = 0;
  std::uint32_t NoticeShownAt_ = 0;
  // The story's window caption while the story sets one.
  bool StoryCaption_ = false;
};

// Program start to end on the current host: the loop sleeps between steps until an event or
// the next frame work. Returns the process exit status.
int RunProgram();

}  // namespace wf
