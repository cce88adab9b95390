// The story between stages: one script of chapters, run in paragraph mode. The story screen
// jumps to the chapter of the cleared stage, each click shows the next page, and the close
// button ends the chapter and moves on to the next stage.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_engine.h"

namespace wf {

inline constexpr std::string_view kStoryKey = "ZizodAvarer";

// Created by OpenStory, freed by CloseStory.
extern std::unique_ptr<ScriptEngine> Story;

void OpenStory();
void CloseStory();
// The chapter label of a stage: "@Stage" + n, "@StageFinal" (25) or "@StageAnother" (26).
std::string StoryLabelOf(int stage);
void StartStageStory(int stage);
void GotoStoryLabel(std::string_view label);
void NextStoryPage();
void EndStory();
void SetStoryLines(int n);
void ResetCaption();

// The paragraph handler and the story's commands.
void ShowParagraph(const std::vector<std::string>& lines, std::string& result);
void CmdImage(const std::vector<std::string>& words, std::string& result);
void CmdWave(const std::vector<std::string>& words, std::string& result);
void CmdTitle(const std::vector<std::string>& words, std::string& result);
void CmdLine(const std::vector<std::string>& words, std::string& result);

}  // namespace wf
