// Aliased text drawing with FreeType, fonts found by family (platform/common/font_files.h).
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace wf {

// Draws text as Platform::DrawText describes. Fonts and glyphs are cached for the whole run;
// call from one thread at a time.
void RenderText(const PixelSurface& target, int x, int y, std::string_view text,
                const FontSpec& spec, Pixel colour);

// The font file chosen for a font name (code page 932), for diagnostics and tests.
std::string ResolveFontFile(std::string_view font_name);

}  // namespace wf

namespace wf {

// Width in pixels that RenderText advances over the text.
int MeasureText(std::string_view text, const FontSpec& spec);

}  // namespace wf
