#include "draw/range_screen.h"

namespace wf {

// Not built yet: the screen draws nothing and a click does nothing.
void DrawRangeSettings() {}
void RangeRedraw() {}
void RangeClick() {}

}  // namespace wf
