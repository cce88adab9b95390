// The battle screen: the question (word, eight meaning rows that pan with the mouse, the
// "分からない" button, status lines) and the answer (the correct row tinted green and the
// result message).
#pragma once

#include <string>
#include <string_view>

#include "draw/offscreen_bitmap.h"

namespace wf {

void DrawQuestionScreen();
// The English word the question asks (code page 932), drawn at the top of both screens.
const std::string& AskedWord();
// Also runs on every mouse move over the question screen: copies only, no text.
void QuestionRedraw();
// A row or "分からない" answers; a click on the word at the top speaks it again.
void QuestionClick();
void DrawAnswerScreen();
// Also runs on every mouse move over the answer screen.
void AnswerRedraw();

// Steps of the screens, declared for the tests.
// A strip 25 high and at least the client width wide with the text on a grey gradient; with a
// number 1..8, that row's key is drawn small in the margin left of the text.
// The widest strip a row pans over; text past it is not drawn, so that a meaning of any length
// costs at most this much memory.
inline constexpr int kMaxRowStripWidth = 4096;
void BuildRowStrip(OffscreenBitmap& strip, std::string_view text, int number = 0);
// The static part of the screen into BackBitmap and the eight strips of the question.
void DrawQuestionBase(bool question);
void DrawStatusArea(bool question);
// Row i (1..8) onto MainBitmap from its scroll offset, then the offset for the next drawing
// from the mouse; question rows show the hover tint, the answer row is tinted green.
void DrawRow(int i, bool question);

}  // namespace wf
