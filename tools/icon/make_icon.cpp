// make_icon: the application icon, a square PNG of the given size cut from the title picture
// above its prompt and scaled down by averaging.
//   make_icon TITLE.bmp SIZE OUT.png
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/common/picture_loader.h"
#include "platform/console/console_platform.h"
#include "tools/icon/png_writer.h"

namespace {

// The title's bottom rows hold the prompt to start ("クリックまたはEnterで…"), which the icon
// leaves out.
constexpr int kPromptRows = 22;

// The square above the prompt, centred across, as size × size RGB pixels averaged over their
// areas.
std::vector<std::uint8_t> SquareIcon(const wf::Picture& picture, int size) {
  const int art_height = std::max(picture.Height - kPromptRows, 1);
  const int side = std::min(picture.Width, art_height);
  const int left = (picture.Width - side) / 2;
  const int top = (art_height - side) / 2;
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(size) * size * 3);
  for (int y = 0; y < size; ++y) {
    const int y0 = top + y * side / size;
    const int y1 = std::max(y0 + 1, top + (y + 1) * side / size);
    for (int x = 0; x < size; ++x) {
      const int x0 = left + x * side / size;
      const int x1 = std::max(x0 + 1, left + (x + 1) * side / size);
      long sum[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint8_t* bgr =
              &picture.Bgr[(static_cast<std::size_t>(sy) * picture.Width + sx) * 3];
          for (int c = 0; c < 3; ++c) sum[c] += bgr[2 - c];
        }
      }
      const long count = static_cast<long>(y1 - y0) * (x1 - x0);
      for (int c = 0; c < 3; ++c) rgb.push_back(static_cast<std::uint8_t>(sum[c] / count));
    }
  }
  return rgb;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_icon TITLE.bmp SIZE OUT.png\n";
    return 2;
  }
  const std::filesystem::path title = std::filesystem::absolute(argv[1]);
  const int size = std::atoi(argv[2]);
  const std::filesystem::path out = std::filesystem::absolute(argv[3]);
  if (size < 1 || size > 1024) {
    std::cerr << "make_icon: size must be 1 to 1024\n";
    return 2;
  }
  wf::ConsolePlatform platform;
  wf::SetHost(&platform);
  // The picture loader takes game paths; the title's folder becomes the working directory so
  // that its own name is the only path it sees.
  std::filesystem::current_path(title.parent_path());
  try {
    const wf::Picture picture = wf::DecodeBmpFile(title.filename().string());
    const std::vector<std::uint8_t> png =
        wf::icon::EncodePng(size, size, SquareIcon(picture, size));
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!file.flush()) {
      std::cerr << "make_icon: cannot write " << out.string() << '\n';
      return 1;
    }
  } catch (const wf::PictureError& error) {
    std::cerr << "make_icon: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
