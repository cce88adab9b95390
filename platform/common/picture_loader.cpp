// Picture decoding shared by every platform: BMP through SDL's loader, JPEG through libjpeg.
#include <SDL.h>
#include <jpeglib.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/platform.h"

namespace wf {
namespace {

// Larger pictures are refused before any memory is taken for them.
constexpr long kMaxPictureSide = 16384;
constexpr long kMaxPicturePixels = 64L * 1024 * 1024;

[[noreturn]] void Fail(std::string_view path, const std::string& reason) {
  throw PictureError(HostPath(path) + ": " + reason);
}

void CheckSize(std::string_view path, long width, long height) {
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      width * height > kMaxPicturePixels) {
    Fail(path, "picture size " + std::to_string(width) + " x " + std::to_string(height) +
                   " is not supported");
  }
}

struct JpegErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
  auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->escape, 1);
}

void IgnoreJpegMessage(j_common_ptr, int) {}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

Picture Platform::LoadBmp(std::string_view path) {
  const std::string host_path = HostPath(path);
  std::FILE* file = std::fopen(host_path.c_str(), "rb");
  if (file == nullptr) Fail(path, std::strerror(errno));
  // SDL closes the file.
  SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromFP(file, SDL_TRUE), 1);
  if (loaded == nullptr) Fail(path, SDL_GetError());
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_BGR24, 0);
  SDL_FreeSurface(loaded);
  if (converted == nullptr) Fail(path, SDL_GetError());
  Picture picture;
  try {
    CheckSize(path, converted->w, converted->h);
  } catch (...) {
    SDL_FreeSurface(converted);
    throw;
  }
  picture.width = converted->w;
  picture.height = converted->h;
  const std::size_t row_bytes = static_cast<std::size_t>(picture.width) * 3;
  picture.bgr.resize(row_bytes * picture.height);
  SDL_LockSurface(converted);
  for (int row = 0; row < picture.height; ++row) {
    std::memcpy(picture.bgr.data() + row * row_bytes,
                static_cast<const std::uint8_t*>(converted->pixels) + row * converted->pitch,
                row_bytes);
  }
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return picture;
}

// Decodes into *picture; returns false with a message on any decoding error. Kept free of
// objects with destructors between setjmp and the decoder's longjmp.
static bool DecodeJpeg(std::FILE* file, Picture* picture, char* message) {
  jpeg_decompress_struct info{};
  JpegErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnJpegError;
  errors.base.emit_message = IgnoreJpegMessage;
  if (setjmp(errors.escape) != 0) {
    std::memcpy(message, errors.message, JMSG_LENGTH_MAX);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&info);
  const long width = static_cast<long>(info.output_width);
  const long height = static_cast<long>(info.output_height);
  if (info.output_components != 3 || width <= 0 || height <= 0 || width > kMaxPictureSide ||
      height > kMaxPictureSide || width * height > kMaxPicturePixels) {
    std::snprintf(message, JMSG_LENGTH_MAX, "unsupported JPEG layout");
    jpeg_destroy_decompress(&info);
    return false;
  }
  picture->width = static_cast<int>(width);
  picture->height = static_cast<int>(height);
  const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
  picture->bgr.resize(row_bytes * height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = picture->bgr.data() + info.output_scanline * row_bytes;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

Picture Platform::LoadJpeg(std::string_view path) {
  const std::string host_path = HostPath(path);
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(host_path.c_str(), "rb"));
  if (!file) Fail(path, std::strerror(errno));
  Picture picture;
  char message[JMSG_LENGTH_MAX] = {};
  if (!DecodeJpeg(file.get(), &picture, message)) Fail(path, message);
  return picture;
}

}  // namespace wf
