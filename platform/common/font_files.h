// Where the font file of a family the screens use is found: through fontconfig on the desktop,
// at a fixed path in the page's file system in the browser.
#pragma once

#include <string>

namespace wf {

// The file of a font family (UTF-8, e.g. "IPAGothic") for Japanese text; empty when none.
std::string FontFileForFamily(const std::string& family);

}  // namespace wf
