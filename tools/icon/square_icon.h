// The application icon's pixels: the square of the title picture above its prompt, at any size.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace wf::icon {

// The title's bottom rows hold the prompt to start ("クリックまたはEnterで…"), which the icon
// leaves out.
constexpr int kPromptRows = 22;

// The square above the prompt, centred across, as size × size RGB pixels. Sizes up to the
// square's side average the picture's pixels over each icon pixel's area; a larger size is the
// icon of size / k pixels (k the least whole factor that fits the square) with every pixel
// repeated k × k, so that it stays as crisp as the smaller icon, cropped at the centre when k
// does not divide size.
std::vector<std::uint8_t> SquareIcon(const Picture& picture, int size);

}  // namespace wf::icon
