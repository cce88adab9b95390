// make_icon: the application icon, a square PNG of the given size cut from the title picture
// above its prompt (tools/icon/square_icon.h says how it is scaled).
//   make_icon TITLE.bmp SIZE OUT.png
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/common/picture_loader.h"
#include "platform/console/console_platform.h"
#include "tools/icon/png_writer.h"
#include "tools/icon/square_icon.h"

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
        wf::icon::EncodePng(size, size, wf::icon::SquareIcon(picture, size));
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
