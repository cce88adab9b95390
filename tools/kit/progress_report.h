// The progress report of a save as one self-contained page: XHTML in UTF-8 with inline SVG
// charts (per level, per stage, word lives) and the table of the hardest living words. It
// needs nothing but a browser, offline, and parses as XML as well as HTML.
#pragma once

#include <string>
#include <string_view>

#include "game/progress_summary.h"

namespace wf::kit {

inline constexpr int kReportHardestWords = 100;

// summary must hold up to kReportHardestWords hardest words.
std::string ProgressReportHtml(const ProgressSummary& summary);

// UTF-8 text made safe for XML content and attribute values: &, <, >, " escaped, control
// characters other than TAB and line feed dropped.
std::string XmlEscaped(std::string_view utf8);

}  // namespace wf::kit
