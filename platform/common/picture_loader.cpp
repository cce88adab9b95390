// Picture decoding shared by every platform: BMP through SDL's loader after a full check of
// its header, JPEG through libjpeg with limits on its memory and its scans.
#include <SDL.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/picture_loader.h"
#include "platform/common/safe_file.h"

namespace wf {
namespace {

// A picture is only ever shown in a known place: the 600 × 450 screen at most (the title, a
// story page), a thumbnail less. Twice the screen each way leaves room for a picture made for a
// larger window, of which the game shows the top left; anything larger is refused from its
// header before any memory is taken for its pixels.
constexpr long kMaxPictureWidth = 1200;
constexpr long kMaxPictureHeight = 900;
// Files are read whole: an uncompressed BMP of the largest size is about 4.3 MB.
constexpr std::uint64_t kMaxPictureFileBytes = 8u << 20;
// The progressive JPEG decoder's own coefficient buffers, on top of the picture.
constexpr long kMaxJpegWorkBytes = 32L << 20;
// A progressive JPEG has about ten scans; thousands only cost time.
constexpr int kMaxJpegScans = 100;

[[noreturn]] void Fail(std::string_view path, const std::string& reason) {
  throw PictureError(HostPath(path) + ": " + reason);
}

bool SizeFits(long long width, long long height) {
  return width > 0 && height > 0 && width <= kMaxPictureWidth && height <= kMaxPictureHeight;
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

std::uint32_t LittleEndian(const std::uint8_t* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

std::vector<std::uint8_t> ReadPictureFile(std::string_view path) {
  std::vector<std::uint8_t> bytes;
  const FileReadStatus status = ReadGameFile(HostPath(path), kMaxPictureFileBytes, bytes);
  if (status != FileReadStatus::kRead)
    Fail(path, DescribeReadFailure(status, kMaxPictureFileBytes));
  return bytes;
}

// Checks the whole BMP header before SDL's decoder sees the file, so that the decoder never
// allocates for more than a picture of the largest size: the file header, an info header of a
// known kind, the size (rows stored top-down have a negative height), the bits per pixel and
// the compression.
void CheckBmpHeader(std::string_view path, const std::vector<std::uint8_t>& file) {
  if (file.size() < 26 || file[0] != 'B' || file[1] != 'M') Fail(path, "not a BMP file");
  const std::uint32_t info_size = LittleEndian(file.data() + 14, 4);
  long long width = 0;
  long long height = 0;
  std::uint32_t bits = 0;
  std::uint32_t compression = 0;
  if (info_size == 12) {
    width = LittleEndian(file.data() + 18, 2);
    height = LittleEndian(file.data() + 20, 2);
    bits = LittleEndian(file.data() + 24, 2);
  } else {
    constexpr std::uint32_t kInfoSizes[] = {40, 52, 56, 64, 108, 124};
    if (std::find(std::begin(kInfoSizes), std::end(kInfoSizes), info_size) ==
            std::end(kInfoSizes) ||
        file.size() < 14 + 20) {
      Fail(path, "unsupported BMP header");
    }
    width = static_cast<std::int32_t>(LittleEndian(file.data() + 18, 4));
    height = static_cast<std::int32_t>(LittleEndian(file.data() + 22, 4));
    if (height < 0) height = -height;
    bits = LittleEndian(file.data() + 28, 2);
    compression = LittleEndian(file.data() + 30, 4);
  }
  CheckSize(path, width, height);
  constexpr std::uint32_t kBits[] = {1, 4, 8, 16, 24, 32};
  // BI_RGB, BI_RLE8, BI_RLE4, BI_BITFIELDS.
  if (std::find(std::begin(kBits), std::end(kBits), bits) == std::end(kBits) || compression > 3) {
    Fail(path, "unsupported BMP pixel format");
  }
}

struct JpegErrorManager {
  jpeg_error_mgr Base;
  std::jmp_buf Escape;
  char Message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
  auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->Message);
  std::longjmp(manager->Escape, 1);
}

void IgnoreJpegMessage(j_common_ptr, int) {}

// Called between scans and rows: stops a file of endless scans, and any decoding once the
// session ends.
void WatchJpegProgress(j_common_ptr info) {
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  if (decompress->input_scan_number > kMaxJpegScans) {
    std::snprintf(manager->Message, JMSG_LENGTH_MAX, "more than %d scans", kMaxJpegScans);
    std::longjmp(manager->Escape, 1);
  }
  if (LoadShouldStop()) {
    std::snprintf(manager->Message, JMSG_LENGTH_MAX, "loading stopped: the session ends");
    std::longjmp(manager->Escape, 1);
  }
}

}  // namespace

Picture DecodeBmpFile(std::string_view path) {
  const std::vector<std::uint8_t> file = ReadPictureFile(path);
  CheckBmpHeader(path, file);
  SDL_Surface* loaded =
      SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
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
  picture.Width = converted->w;
  picture.Height = converted->h;
  const std::size_t row_bytes = static_cast<std::size_t>(picture.Width) * 3;
  picture.Bgr.resize(row_bytes * picture.Height);
  SDL_LockSurface(converted);
  for (int row = 0; row < picture.Height; ++row) {
    std::memcpy(picture.Bgr.data() + row * row_bytes,
                static_cast<const std::uint8_t*>(converted->pixels) + row * converted->pitch,
                row_bytes);
  }
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return picture;
}

// Decodes into *picture; returns false with a message on any decoding error. Kept free of
// objects with destructors between setjmp and the decoder's longjmp.
static bool DecodeJpeg(const std::vector<std::uint8_t>* file, Picture* picture, char* message) {
  jpeg_decompress_struct info{};
  JpegErrorManager errors{};
  jpeg_progress_mgr progress{};
  info.err = jpeg_std_error(&errors.Base);
  errors.Base.error_exit = OnJpegError;
  errors.Base.emit_message = IgnoreJpegMessage;
  progress.progress_monitor = WatchJpegProgress;
  if (setjmp(errors.Escape) != 0) {
    std::memcpy(message, errors.Message, JMSG_LENGTH_MAX);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  // Beyond this the decoder would need a backing store, which it lacks: it stops with an error.
  info.mem->max_memory_to_use = kMaxJpegWorkBytes;
  info.progress = &progress;
  jpeg_mem_src(&info, file->data(), static_cast<unsigned long>(file->size()));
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
  if (info.output_components != 3 || !SizeFits(width, height)) {
    std::snprintf(message, JMSG_LENGTH_MAX, "unsupported JPEG layout");
    jpeg_destroy_decompress(&info);
    return false;
  }
  picture->Width = static_cast<int>(width);
  picture->Height = static_cast<int>(height);
  const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
  picture->Bgr.resize(row_bytes * height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = picture->Bgr.data() + info.output_scanline * row_bytes;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

Picture DecodeJpegFile(std::string_view path) {
  const std::vector<std::uint8_t> file = ReadPictureFile(path);
  Picture picture;
  char message[JMSG_LENGTH_MAX] = {};
  if (!DecodeJpeg(&file, &picture, message)) Fail(path, message);
  return picture;
}

}  // namespace wf
