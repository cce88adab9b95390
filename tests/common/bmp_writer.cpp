#include "tests/common/bmp_writer.h"

namespace wf::test {
namespace {

void Put(std::string& bytes, std::uint64_t value, int count) {
  for (int i = 0; i < count; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

std::string BmpFile(const BmpParts& parts) {
  const bool core = parts.InfoSize == 12;
  const bool masks_in_header = parts.InfoSize >= 52 && parts.InfoSize != 64;
  const bool masks_after_header = parts.InfoSize == 40 && parts.Compression == 3;
  std::string info;
  if (core) {
    Put(info, static_cast<std::uint64_t>(parts.Width), 2);
    Put(info, static_cast<std::uint64_t>(parts.Height), 2);
    Put(info, 1, 2);
    Put(info, static_cast<std::uint64_t>(parts.Bits), 2);
  } else {
    Put(info, static_cast<std::uint64_t>(parts.Width), 4);
    Put(info, static_cast<std::uint64_t>(parts.Height), 4);
    Put(info, 1, 2);
    Put(info, static_cast<std::uint64_t>(parts.Bits), 2);
    Put(info, parts.Compression, 4);
    Put(info, parts.Pixels.size(), 4);
    Put(info, 2835, 4);  // 72 dots per inch
    Put(info, 2835, 4);
    Put(info, parts.ColoursUsed, 4);
    Put(info, 0, 4);
    if (masks_in_header || masks_after_header) {
      for (const std::uint32_t mask : parts.Masks) Put(info, mask, 4);
    }
    if (info.size() < parts.InfoSize - 4) info.resize(parts.InfoSize - 4, '\0');
  }
  std::string palette;
  for (const std::uint32_t colour : parts.Palette) Put(palette, colour, core ? 3 : 4);

  // The file header, then the info header's size field and the rest of it.
  const std::size_t pixel_start = 14 + 4 + info.size() + palette.size();
  std::string file = "BM";
  Put(file, pixel_start + parts.Pixels.size(), 4);
  Put(file, 0, 4);
  Put(file, parts.PixelOffset.value_or(static_cast<std::uint32_t>(pixel_start)), 4);
  Put(file, parts.InfoSize, 4);
  return file + info + palette + parts.Pixels;
}

std::string PaddedRows(std::initializer_list<std::string> rows) {
  std::string bytes;
  for (const std::string& row : rows) {
    bytes += row;
    bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
  }
  return bytes;
}

}  // namespace wf::test
