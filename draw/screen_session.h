// What the screens hold between frames: the offscreen bitmaps, the pointer, the answer's
// message, the red flash, the question's row strips, the story's picture and the records view.
// The program owns one; nothing of it is saved.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "draw/offscreen_bitmap.h"

namespace wf {

// The red flash of a wrong answer: red at once, then on three more frames, then the screen.
inline constexpr int kFlashFrames = 5;

struct ScreenSession {
  // Creates the 600 × 450 bitmaps, the close button and the question's row rectangles.
  ScreenSession();
  ScreenSession(const ScreenSession&) = delete;
  ScreenSession& operator=(const ScreenSession&) = delete;

  OffscreenBitmap MainBitmap;  // what the window shows
  OffscreenBitmap BackBitmap;  // the still part of a screen that hover redraws start from
  OffscreenBitmap CloseButtonBitmap;
  std::array<OffscreenBitmap, 9> RowStrips;  // 1..8
  std::array<Rect, 10> RowRects;             // 1..8 the meaning rows, 9 "分からない"
  std::array<int, 9> RowScroll{};            // 1..8
  // The pointer in client pixels, and whether the hover tints follow it: a key press hides
  // them until the pointer moves again.
  int MouseX = 0;
  int MouseY = 0;
  bool HoverShown = true;
  // The answer screen's result line (code page 932).
  std::string MessageText;
  // Frames of the red flash still to show; 0 when the window shows MainBitmap.
  int FlashCountdown = 0;
  // The records view lies over the stage select while this is set.
  bool RecordsShown = false;
  bool SpeechOn = true;
  // A short notice over the screen's top right corner (the speech switch's state).
  bool NoticeShown = false;
  OffscreenBitmap NoticeBitmap;
  // The story's picture as last loaded, kept while the pages show the same file.
  std::string StoryPictureName;
  OffscreenBitmap StoryPicture;
};

}  // namespace wf
