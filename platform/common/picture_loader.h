// BMP and JPEG files decoded into 24-bit pixels, for the platforms that show pictures.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace wf {

// Decode the file at the game's path as Platform::LoadBmp and Platform::LoadJpeg describe.
Picture DecodeBmpFile(std::string_view path);
Picture DecodeJpegFile(std::string_view path);

}  // namespace wf
