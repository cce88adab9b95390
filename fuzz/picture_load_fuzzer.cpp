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
    Require(picture.Width > 0 && picture.Height > 0 && picture.Width <= 1200 &&
            picture.Height <= 900);
    Require(picture.Bgr.size() == static_cast<std::size_t>(picture.Width) * picture.Height * 3);
    wf::OffscreenBitmap bitmap;
    bitmap.LoadPicture(path, 200, 150);
    Require(bitmap.Width() == std::min(picture.Width, 200));
    Require(bitmap.Height() == std::min(picture.Height, 150));
  } catch (const wf::PictureError& error) {
    Require(std::string(error.what()).find(path) != std::string::npos);
  }
  return 0;
}
