#include "platform/common/bmp_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/picture_limits.h"

namespace wf {
namespace {

using Bytes = std::span<const std::uint8_t>;
using Colour = std::array<std::uint8_t, 3>;  // blue, green, red

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kCoreHeaderBytes = 12;
constexpr std::size_t kInfoHeaderBytes = 40;
// Info headers: Windows 3 (40), with the RGB masks (52) and alpha mask (56), OS/2 2 (64),
// Windows V4 (108) and V5 (124).
constexpr std::uint32_t kInfoHeaderSizes[] = {40, 52, 56, 64, 108, 124};
constexpr std::uint32_t kOs2InfoHeaderBytes = 64;
// The red, green and blue masks follow the first 40 bytes of an info header, inside a longer
// header or just after a 40-byte one.
constexpr std::size_t kMasksAt = kFileHeaderBytes + kInfoHeaderBytes;

// A colour channel of a pixel of 16, 24 or 32 bits: its mask's lowest bit, its width and its
// largest value.
struct Channel {
  int Shift = 0;
  int Bits = 0;
  std::uint32_t Max = 0;
};

struct BmpLayout {
  long long Width = 0;
  long long Height = 0;
  bool TopDown = false;
  int BitsPerPixel = 0;
  std::uint32_t Compression = kRgb;
  std::size_t PixelOffset = 0;
  std::vector<Colour> Palette;
  std::array<Channel, 3> Channels{};  // blue, green, red
};

[[noreturn]] void Fail(std::string_view name, const std::string& reason) {
  throw PictureError(std::string(name) + ": " + reason);
}

// The caller has checked that the bytes lie in the file.
std::uint32_t LittleEndian(const std::uint8_t* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

Channel ChannelOf(std::uint32_t mask, int bits_per_pixel, std::string_view name) {
  const int shift = std::countr_zero(mask);
  const std::uint32_t bits = mask == 0 ? 0 : mask >> shift;
  const bool fits = bits_per_pixel == 32 || mask >> bits_per_pixel == 0;
  if (mask == 0 || (bits & (bits + 1)) != 0 || !fits) {
    Fail(name, "unsupported BMP bit field mask " + std::to_string(mask));
  }
  return {shift, std::popcount(bits), bits};
}

// A channel of the pixel widened to 8 bits as v × 255 / max, rounded down (the colours SDL's
// loader gave these pictures before), or its top 8 bits.
std::uint8_t Widen(std::uint32_t pixel, const Channel& channel) {
  const std::uint32_t value = pixel >> channel.Shift & channel.Max;
  if (channel.Bits >= 8) return static_cast<std::uint8_t>(value >> (channel.Bits - 8));
  return static_cast<std::uint8_t>(value * 255 / channel.Max);
}

// The palette between the headers and the pixels: as many colours as the header asks for, or
// fewer when the pixels start before they end.
std::vector<Colour> ReadPalette(Bytes file, std::size_t start, std::size_t entry_bytes,
                                std::uint32_t colours_used, int bits_per_pixel,
                                std::size_t pixel_offset, std::string_view name) {
  const std::uint32_t full = 1u << bits_per_pixel;
  const std::size_t wanted = colours_used == 0 || colours_used > full ? full : colours_used;
  const std::size_t room = pixel_offset > start ? (pixel_offset - start) / entry_bytes : 0;
  const std::size_t count = std::min(wanted, room);
  if (count == 0) Fail(name, "the BMP palette is missing");
  std::vector<Colour> palette(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::memcpy(palette[i].data(), file.data() + start + i * entry_bytes, 3);
  }
  return palette;
}

// Checks every header field the pixels depend on before any memory is taken for them.
BmpLayout ReadLayout(Bytes file, std::string_view name) {
  if (file.size() < 26 || file[0] != 'B' || file[1] != 'M') Fail(name, "not a BMP file");
  const std::uint8_t* bytes = file.data();
  const std::uint32_t info_size = LittleEndian(bytes + 14, 4);
  BmpLayout bmp;
  std::uint32_t colours_used = 0;
  if (info_size == kCoreHeaderBytes) {
    bmp.Width = LittleEndian(bytes + 18, 2);
    bmp.Height = LittleEndian(bytes + 20, 2);
    bmp.BitsPerPixel = static_cast<int>(LittleEndian(bytes + 24, 2));
  } else {
    if (std::find(std::begin(kInfoHeaderSizes), std::end(kInfoHeaderSizes), info_size) ==
        std::end(kInfoHeaderSizes)) {
      Fail(name, "unsupported BMP header");
    }
    if (file.size() < kFileHeaderBytes + info_size) Fail(name, "the BMP header is cut short");
    bmp.Width = static_cast<std::int32_t>(LittleEndian(bytes + 18, 4));
    bmp.Height = static_cast<std::int32_t>(LittleEndian(bytes + 22, 4));
    bmp.TopDown = bmp.Height < 0;
    if (bmp.TopDown) bmp.Height = -bmp.Height;
    bmp.BitsPerPixel = static_cast<int>(LittleEndian(bytes + 28, 2));
    bmp.Compression = LittleEndian(bytes + 30, 4);
    colours_used = LittleEndian(bytes + 46, 4);
  }
  if (!PictureSizeFits(bmp.Width, bmp.Height)) {
    char reason[80];
    DescribePictureSize(reason, sizeof reason, bmp.Width, bmp.Height);
    Fail(name, reason);
  }

  const int bits = bmp.BitsPerPixel;
  const bool palette = bits == 1 || bits == 4 || bits == 8;
  const bool format_known =
      (bmp.Compression == kRgb && (palette || bits == 16 || bits == 24 || bits == 32)) ||
      (bmp.Compression == kRle8 && bits == 8) || (bmp.Compression == kRle4 && bits == 4) ||
      // Compression 3 of an OS/2 header is Huffman coding.
      (bmp.Compression == kBitFields && info_size != kOs2InfoHeaderBytes &&
       (bits == 16 || bits == 24 || bits == 32));
  if (!format_known) {
    Fail(name, "unsupported BMP pixel format (" + std::to_string(bits) + " bits per pixel, " +
                   "compression " + std::to_string(bmp.Compression) + ")");
  }
  if (bmp.TopDown && bmp.Compression != kRgb && bmp.Compression != kBitFields) {
    Fail(name, "an RLE compressed BMP cannot be stored top-down");
  }

  std::size_t headers_end = kFileHeaderBytes + info_size;
  if (bmp.Compression == kBitFields) {
    if (info_size == kInfoHeaderBytes) headers_end += 12;
    if (file.size() < headers_end) Fail(name, "the BMP header is cut short");
    for (int c = 0; c < 3; ++c) {
      const std::uint32_t mask = LittleEndian(bytes + kMasksAt + 4 * (2 - c), 4);
      bmp.Channels[static_cast<std::size_t>(c)] = ChannelOf(mask, bits, name);
    }
  } else if (bits == 16) {
    bmp.Channels = {Channel{0, 5, 0x1F}, Channel{5, 5, 0x1F}, Channel{10, 5, 0x1F}};
  } else {
    bmp.Channels = {Channel{0, 8, 0xFF}, Channel{8, 8, 0xFF}, Channel{16, 8, 0xFF}};
  }

  const std::uint32_t offset = LittleEndian(bytes + 10, 4);
  if (offset < headers_end) {
    Fail(name, "the BMP pixel data offset " + std::to_string(offset) + " lies inside its headers");
  }
  if (offset >= file.size()) {
    Fail(name, "the BMP pixel data offset " + std::to_string(offset) +
                   " lies past the end of the " + std::to_string(file.size()) + "-byte file");
  }
  bmp.PixelOffset = offset;
  if (palette) {
    const std::size_t entry_bytes = info_size == kCoreHeaderBytes ? 3 : 4;
    bmp.Palette =
        ReadPalette(file, headers_end, entry_bytes, colours_used, bits, bmp.PixelOffset, name);
  }
  return bmp;
}

const Colour& PaletteColour(const BmpLayout& bmp, unsigned index, std::string_view name) {
  if (index >= bmp.Palette.size()) {
    Fail(name, "a BMP pixel has colour " + std::to_string(index) + ", past the " +
                   std::to_string(bmp.Palette.size()) + "-colour palette");
  }
  return bmp.Palette[index];
}

void DecodeRow(const BmpLayout& bmp, const std::uint8_t* row, std::uint8_t* out,
               std::string_view name) {
  const auto width = static_cast<std::size_t>(bmp.Width);
  const int bits = bmp.BitsPerPixel;
  if (bits == 24 && bmp.Compression == kRgb) {
    std::memcpy(out, row, width * 3);
    return;
  }
  if (bits <= 8) {
    const unsigned per_byte = 8u / static_cast<unsigned>(bits);
    const unsigned index_mask = (1u << bits) - 1;
    for (std::size_t x = 0; x < width; ++x) {
      const auto shift = static_cast<unsigned>((per_byte - 1 - x % per_byte) * bits);
      const unsigned index = row[x / per_byte] >> shift & index_mask;
      std::memcpy(out + x * 3, PaletteColour(bmp, index, name).data(), 3);
    }
    return;
  }
  const int pixel_bytes = bits / 8;
  for (std::size_t x = 0; x < width; ++x) {
    const std::uint32_t pixel =
        LittleEndian(row + x * static_cast<std::size_t>(pixel_bytes), pixel_bytes);
    for (std::size_t c = 0; c < 3; ++c) out[x * 3 + c] = Widen(pixel, bmp.Channels[c]);
  }
}

// Rows of 4-byte multiples, bottom row first unless stored top-down; every row, the last one's
// padding included, must be in the file.
void DecodeRows(const BmpLayout& bmp, Bytes file, std::string_view name, Picture& picture) {
  const std::size_t stride =
      (static_cast<std::size_t>(bmp.Width) * static_cast<std::size_t>(bmp.BitsPerPixel) + 31) / 32 *
      4;
  const std::size_t needed = stride * static_cast<std::size_t>(bmp.Height);
  const std::size_t held = file.size() - bmp.PixelOffset;
  if (held < needed) {
    Fail(name, "the BMP pixel data is cut short: the file holds " + std::to_string(held) +
                   " of its " + std::to_string(needed) + " bytes");
  }
  const std::size_t row_bytes = static_cast<std::size_t>(picture.Width) * 3;
  for (int y = 0; y < picture.Height; ++y) {
    const int stored = bmp.TopDown ? y : picture.Height - 1 - y;
    DecodeRow(bmp, file.data() + bmp.PixelOffset + static_cast<std::size_t>(stored) * stride,
              picture.Bgr.data() + static_cast<std::size_t>(y) * row_bytes, name);
  }
}

// RLE8 and RLE4: runs of one index (or two alternating ones in RLE4), and escapes for the end
// of a line, the end of the picture, a move right and up, and a stretch of literal indices
// padded to an even number of bytes. The codes fill the rows from the bottom; whatever lands
// past a row's end or above the top row is dropped, and the codes must end with the
// end-of-picture escape.
void DecodeRle(const BmpLayout& bmp, Bytes file, std::string_view name, Picture& picture) {
  const bool rle8 = bmp.Compression == kRle8;
  const long long width = bmp.Width;
  const long long height = bmp.Height;
  for (std::size_t i = 0; i < picture.Bgr.size(); i += 3) {
    std::memcpy(picture.Bgr.data() + i, bmp.Palette[0].data(), 3);
  }
  std::size_t at = bmp.PixelOffset;
  auto need = [&](std::size_t count) {
    if (file.size() - at < count) Fail(name, "the BMP's RLE codes end before the end mark");
  };
  long long x = 0;
  long long row = 0;  // counted from the bottom
  // Writes count pixels from x on in this row, as far as the picture reaches.
  auto put = [&](unsigned count, auto colour_of) {
    if (row < height) {
      const long long end = std::min(width, x + count);
      std::uint8_t* out = picture.Bgr.data() + ((height - 1 - row) * width) * 3;
      for (long long px = x; px < end; ++px) {
        std::memcpy(out + px * 3, colour_of(static_cast<unsigned>(px - x)).data(), 3);
      }
    }
    x += count;
  };
  for (;;) {
    need(2);
    const unsigned count = file[at];
    const unsigned code = file[at + 1];
    at += 2;
    if (count > 0) {
      const Colour& first = PaletteColour(bmp, rle8 ? code : code >> 4, name);
      const Colour& second = rle8 || count == 1 ? first : PaletteColour(bmp, code & 0x0F, name);
      put(count, [&](unsigned i) -> const Colour& { return i % 2 == 0 ? first : second; });
    } else if (code == 0) {
      x = 0;
      ++row;
    } else if (code == 1) {
      return;
    } else if (code == 2) {
      need(2);
      x += file[at];
      row += file[at + 1];
      at += 2;
    } else {
      const std::size_t bytes = rle8 ? code : (code + 1) / 2;
      need(bytes + bytes % 2);
      const std::uint8_t* literal = file.data() + at;
      auto index_of = [&](unsigned i) {
        return static_cast<unsigned>(rle8 ? literal[i]
                                          : literal[i / 2] >> (i % 2 == 0 ? 4 : 0) & 0x0F);
      };
      for (unsigned i = 0; i < code; ++i) PaletteColour(bmp, index_of(i), name);
      put(code, [&](unsigned i) -> const Colour& { return bmp.Palette[index_of(i)]; });
      at += bytes + bytes % 2;
    }
  }
}

}  // namespace

Picture DecodeBmp(std::span<const std::uint8_t> file, std::string_view name) {
  const BmpLayout bmp = ReadLayout(file, name);
  Picture picture;
  picture.Width = static_cast<int>(bmp.Width);
  picture.Height = static_cast<int>(bmp.Height);
  picture.Bgr.resize(static_cast<std::size_t>(picture.Width) * picture.Height * 3);
  if (bmp.Compression == kRle8 || bmp.Compression == kRle4) {
    DecodeRle(bmp, file, name, picture);
  } else {
    DecodeRows(bmp, file, name, picture);
  }
  return picture;
}

}  // namespace wf
