/*
 * Passes MediaPlatform's text drawing and picture loading to the shared FreeType renderer and to
 * the BMP and JPEG file decoders, so every windowed platform uses the same code.
 */
#include "platform/common/media_platform.h"

#include "platform/common/font_renderer.h"
#include "platform/common/picture_loader.h"

namespace wf {

void MediaPlatform::DrawText(const PixelSurface& target, int x, int y, std::string_view text,
                             const FontSpec& spec, Pixel colour) {
  RenderText(target, x, y, text, spec, colour);
}

Picture MediaPlatform::LoadBmp(std::string_view path) {
  return DecodeBmpFile(path);
}

Picture MediaPlatform::LoadJpeg(std::string_view path) {
  return DecodeJpegFile(path);
}

}  // namespace wf
