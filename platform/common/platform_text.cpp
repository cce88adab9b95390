/*
 * Gives Platform's own DrawText the shared FreeType renderer, so platforms draw text alike.
 */
#include "platform/common/font_renderer.h"
#include "platform/platform.h"

namespace wf {

void Platform::DrawText(const PixelSurface& target, int x, int y, std::string_view text,
                        const FontSpec& spec, Rgb colour) {
  RenderText(target, x, y, text, spec, colour);
}

}  // namespace wf
