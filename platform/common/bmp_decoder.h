// BMP files decoded into 24-bit pixels: the OS/2 core header and the Windows info headers (up
// to V5), palettes of 1, 4 and 8 bits, 16, 24 and 32 bits with the default or bit field masks,
// and RLE8 and RLE4 codes. Every read is checked against the file's size.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/platform.h"

namespace wf {

// The picture of a whole BMP file, top row first. Throws PictureError "<name>: <reason>" for a
// header or pixel format it does not take, a picture larger than the limits (refused from its
// header), pixel data the file does not hold in full, or a pixel whose colour lies past the
// palette. RLE codes that run past a row or the picture are clipped; pixels they never reach
// keep the palette's first colour.
Picture DecodeBmp(std::span<const std::uint8_t> file, std::string_view name);

}  // namespace wf
