// The text and pictures of every platform that shows a window: FreeType's aliased glyphs and the
// BMP and JPEG decoders, as Platform::DrawText, LoadBmp and LoadJpeg describe them. A platform
// derives from this instead of Platform to have them.
#pragma once

#include "platform/platform.h"

namespace wf {

class MediaPlatform : public Platform {
 public:
  void DrawText(const PixelSurface& target, int x, int y, std::string_view text,
                const FontSpec& spec, Pixel colour) override;
  Picture LoadBmp(std::string_view path) override;
  Picture LoadJpeg(std::string_view path) override;
};

}  // namespace wf
