// Picture decoding shared by every platform: BMP through the game's own decoder, JPEG through
// libjpeg with limits on its memory and its scans.
// jpeglib.h needs size_t and FILE declared before it.
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common/bmp_decoder.h"
#include "platform/common/picture_limits.h"
#include "platform/common/picture_loader.h"
#include "platform/common/safe_file.h"

namespace wf {
namespace {

// Files are read whole: an uncompressed BMP of the largest size is about 4.3 MB.
constexpr std::uint64_t kMaxPictureFileBytes = 8u << 20;
// The progressive JPEG decoder's own coefficient buffers, on top of the picture.
constexpr long kMaxJpegWorkBytes = 32L << 20;
// A progressive JPEG has about ten scans; thousands only cost time.
constexpr int kMaxJpegScans = 100;

[[noreturn]] void Fail(std::string_view path, const std::string& reason) {
  throw PictureError(HostPath(path) + ": " + reason);
}

std::vector<std::uint8_t> ReadPictureFile(std::string_view path) {
  std::vector<std::uint8_t> bytes;
  const FileReadStatus status = ReadGameFile(HostPath(path), kMaxPictureFileBytes, bytes);
  if (status != FileReadStatus::kRead)
    Fail(path, DescribeReadFailure(status, kMaxPictureFileBytes));
  return bytes;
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
  return DecodeBmp(ReadPictureFile(path), HostPath(path));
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
  if (!PictureSizeFits(info.image_width, info.image_height)) {
    DescribePictureSize(message, JMSG_LENGTH_MAX, info.image_width, info.image_height);
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&info);
  const long width = static_cast<long>(info.output_width);
  const long height = static_cast<long>(info.output_height);
  if (info.output_components != 3 || !PictureSizeFits(width, height)) {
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
