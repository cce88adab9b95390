// The battle screen: the question (word, eight meaning rows that pan with the pointer, the
// "分からない" button, status lines) and the answer (the correct row tinted green and the
// result message).
#pragma once

#include <string_view>

#include "draw/screen_session.h"
#include "game/battle_rules.h"

namespace wf {

// The row of "分からない" among the question's rows.
inline constexpr int kDontKnowRow = 9;
// The widest strip a row pans over; text past it is not drawn, so that a meaning of any length
// costs at most this much memory.
inline constexpr int kMaxRowStripWidth = 4096;

// The answer screen's result line for what was judged (code page 932).
std::string_view AnswerMessage(AnswerKind answer);

void DrawQuestionScreen(const Game& game, ScreenSession& session);
// Also runs on every pointer move over the question screen: copies only, no text.
void QuestionRedraw(ScreenSession& session);
// The row 1..8, or kDontKnowRow, under the pointer; 0 for none.
int QuestionRowAt(const ScreenSession& session);
// The pointer is on the asked word at the top (a click there speaks it again).
bool MouseOnAskedWord(const ScreenSession& session);
void DrawAnswerScreen(const Game& game, ScreenSession& session);
// Also runs on every pointer move over the answer screen.
void AnswerRedraw(const GameData& record, ScreenSession& session);

// Steps of the screens, declared for the tests.
// A strip 25 high and at least the client width wide with the text on a grey gradient; with a
// number 1..8, that row's key is drawn small in the margin left of the text.
void BuildRowStrip(OffscreenBitmap& strip, std::string_view text, int number = 0);
// The static part of the screen into BackBitmap and the eight strips of the question.
void DrawQuestionBase(const Game& game, ScreenSession& session, bool question);
void DrawStatusArea(const GameData& record, ScreenSession& session, bool question);
// Row i (1..8) onto MainBitmap from its scroll offset, then the offset for the next drawing
// from the pointer; question rows show the hover tint, the answer row is tinted green.
void DrawRow(ScreenSession& session, int i, bool question);

}  // namespace wf
