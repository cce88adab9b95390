// The main form: screen state, the dispatch of frame, paint, mouse, key and close events to the
// current screen, the repaint path and the red flash of a wrong answer.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform.h"

namespace wf {

extern std::int32_t FlashCountdown;
extern std::int32_t MouseX;
extern std::int32_t MouseY;

void SetScreenState(std::uint8_t state);
void DrawScreen();
void RepaintScreen();
void StartFlash();
void FlashStep();
void FrameTick();
void TrackMouse(int x, int y);
void DispatchClick();
void FormClose();

// The window's event handlers. Creating it builds the screens, opens the story, shows the
// title and adds the frame timer; destroying it frees the screens and the story.
class MainForm : public WindowEvents {
 public:
  // Throws PictureError when the title picture cannot be loaded; nothing is left created then.
  MainForm();
  ~MainForm() override;
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  void OnPaint() override;
  void OnMouseDown(MouseButton button, int x, int y) override;
  void OnMouseMove(int x, int y) override;
  // The window's keys first, then speech's, then the current screen's (shell/key_dispatch.cpp).
  void OnKeyDown(const KeyPress& key) override;
  void OnClose() override;
  void OnSessionEnd() override;

  std::uint32_t CreatedTime() const { return created_time_; }

 private:
  std::uint32_t created_time_ = 0;
};

// Program start to end (unit start-up, application, main form, run loop, unit end).
// Returns the process exit status: 0 after a normal close, non-zero after a fatal error.
int RunProgram();

}  // namespace wf
