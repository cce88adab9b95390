// Conversion of the game's 24-bit pixels into the window surface's 32-bit format.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wf {

// Writes count pixels (Blue, Green, Red bytes) as 32-bit values 0x00RRGGBB.
void ConvertBgr24ToXrgb32(const std::uint8_t* source, std::uint32_t* target, std::size_t count);

}  // namespace wf
