// The battle screen: question and answer.
#pragma once

namespace wf {

void DrawQuestionScreen();
void QuestionRedraw();
void QuestionClick();
void DrawAnswerScreen();
void AnswerRedraw();

}  // namespace wf
