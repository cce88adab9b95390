// Picture decoding shared by every platform: BMP through SDL's loader, JPEG through libjpeg.
#include <SDL.h>
#include <jpeglib.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/common/picture_loader.h"

namespace wf {
namespace {

// Larger pictures are refused from their header, before any memory is taken for them.
constexpr long kMaxPictureSide = 16384;
constexpr long kMaxPicturePixels = 64L * 1024 * 1024;

[[noreturn]] void Fail(std::string_view path, const std::string& reason) {
  throw PictureError(HostPath(path) + ": " + reason);
}

bool SizeFits(long long width, long long height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// The reason a size is refused, into a caller's buffer (the JPEG decoder's error path holds no
// objects with destructors).
void DescribeSize(char* out, std::size_t capacity, long long width, long long height) {
  std::snprintf(out, capacity, "picture size %lld x %lld is not supported", width, height);
}

void CheckSize(std::string_view path, long long width, long long height) {
  if (SizeFits(width, height)) return;
  char reason[80];
  DescribeSize(reason, sizeof reason, width, height);
  Fail(path, reason);
}

std::uint32_t LittleEndian(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

// The picture size from a BMP's info header, read before the decoder sees the file; a file
// too short for a header is left to the decoder's own error. Rows stored top-down have a
// negative height.
void CheckBmpHeader(std::string_view path, std::FILE* file) {
  unsigned char header[26];
  const std::size_t got = std::fread(header, 1, sizeof header, file);
  std::rewind(file);
  if (got < 18 || header[0] != 'B' || header[1] != 'M') return;
  const std::uint32_t info_size = LittleEndian(header + 14, 4);
  if (info_size == 12) {
    if (got >= 22) CheckSize(path, LittleEndian(header + 18, 2), LittleEndian(header + 20, 2));
    return;
  }
  if (got < 26) return;
  const auto width = static_cast<std::int32_t>(LittleEndian(header + 18, 4));
  const auto height = static_cast<std::int32_t>(LittleEndian(header + 22, 4));
  CheckSize(path, width, height < 0 ? -static_cast<long long>(height) : height);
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

Picture DecodeBmpFile(std::string_view path) {
  const std::string host_path = HostPath(path);
  std::FILE* file = std::fopen(host_path.c_str(), "rb");
  if (file == nullptr) Fail(path, std::strerror(errno));
  try {
    CheckBmpHeader(path, file);
  } catch (...) {
    std::fclose(file);
    throw;
  }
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
  // The decoder allocates its buffers for the whole picture when it starts.
  if (!SizeFits(info.image_width, info.image_height)) {
    DescribeSize(message, JMSG_LENGTH_MAX, info.image_width, info.image_height);
    jpeg_destroy_decompress(&info);
    return false;
  }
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

Picture DecodeJpegFile(std::string_view path) {
  const std::string host_path = HostPath(path);
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(host_path.c_str(), "rb"));
  if (!file) Fail(path, std::strerror(errno));
  Picture picture;
  char message[JMSG_LENGTH_MAX] = {};
  if (!DecodeJpeg(file.get(), &picture, message)) Fail(path, message);
  return picture;
}

}  // namespace wf
