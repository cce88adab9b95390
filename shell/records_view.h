// The records screen as a view over the stage select: not a screen state of its own (the saved
// record never holds it), so closing the window while it shows saves as on the stage select.
// While it shows, the frame does no work and every click returns to the stage select.
#pragma once

#include "platform/platform.h"

namespace wf {

bool RecordsShown();
// On the stage select: draws the records of CurrentGame into MainBitmap and shows them.
void ShowRecords();
// Back to the stage select as it was.
void CloseRecords();
// Forgets the view without drawing; any screen drawn afterwards replaces it.
void DropRecordsView();
// R on the stage select opens the records, Escape closes them; while they show every key is
// taken. True when the key was used.
bool RecordsKey(const KeyPress& key);

}  // namespace wf
