// The range settings screen: the choice of word levels.
#pragma once

namespace wf {

void DrawRangeSettings();
void RangeRedraw();
void RangeClick();

}  // namespace wf
