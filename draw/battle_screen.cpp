#include "draw/battle_screen.h"

namespace wf {

// Not built yet: the screen draws nothing and a click does nothing.
void DrawQuestionScreen() {}
void QuestionRedraw() {}
void QuestionClick() {}
void DrawAnswerScreen() {}
void AnswerRedraw() {}

}  // namespace wf
