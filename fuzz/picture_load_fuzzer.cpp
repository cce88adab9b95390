// Picture files through the BMP and JPEG decoders and into an offscreen bitmap clipped to a
// screen area: any bytes give a picture of the size it claims, within the limits, or a
// PictureError naming the file. The CTest runs cap every allocation at 64 MB
// (fuzz/fuzz_tests.cmake).
#include <cstdlib>
#include <fstream>
#include <string>

#include "draw/offscreen_bitmap.h"
#include "fuzz/fuzz_work_dir.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wf::fuzz::FuzzHost();
  // The first bytes of a JPEG pick the JPEG decoder, anything else the BMP decoder.
  const bool jpeg = size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
  const std::string path = jpeg ? "p.jpg" : "p.bmp";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    const wf::Picture picture = jpeg ? wf::Host().LoadJpeg(path) : wf::Host().LoadBmp(path);
    // A picture larger than twice the screen each way is refused from its header.
    Require(picture.width > 0 && picture.height > 0 && picture.width <= 1200 &&
            picture.height <= 900);
    Require(picture.bgr.size() == static_cast<std::size_t>(picture.width) * picture.height * 3);
    wf::OffscreenBitmap bitmap;
    bitmap.LoadPicture(path, 200, 150);
    Require(bitmap.Width() == std::min(picture.width, 200));
    Require(bitmap.Height() == std::min(picture.height, 150));
  } catch (const wf::PictureError& error) {
    Require(std::string(error.what()).find(path) != std::string::npos);
  }
  return 0;
}
