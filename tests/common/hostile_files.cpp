#include "tests/common/hostile_files.h"

#include "tests/common/bmp_writer.h"

namespace wf::test {
namespace {

void Put(std::string& bytes, std::uint64_t value, int count) {
  for (int i = 0; i < count; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
}

void PutBigEndian16(std::string& bytes, int value) {
  bytes += static_cast<char>(value >> 8 & 0xFF);
  bytes += static_cast<char>(value & 0xFF);
}

const unsigned char kTinyJpeg[] = {
    0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00,
    0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xDB, 0x00, 0x43, 0x00, 0x08, 0x06, 0x06, 0x07, 0x06,
    0x05, 0x08, 0x07, 0x07, 0x07, 0x09, 0x09, 0x08, 0x0A, 0x0C, 0x14, 0x0D, 0x0C, 0x0B, 0x0B,
    0x0C, 0x19, 0x12, 0x13, 0x0F, 0x14, 0x1D, 0x1A, 0x1F, 0x1E, 0x1D, 0x1A, 0x1C, 0x1C, 0x20,
    0x24, 0x2E, 0x27, 0x20, 0x22, 0x2C, 0x23, 0x1C, 0x1C, 0x28, 0x37, 0x29, 0x2C, 0x30, 0x31,
    0x34, 0x34, 0x34, 0x1F, 0x27, 0x39, 0x3D, 0x38, 0x32, 0x3C, 0x2E, 0x33, 0x34, 0x32, 0xFF,
    0xC0, 0x00, 0x0B, 0x08, 0x00, 0x08, 0x00, 0x10, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xC4, 0x00,
    0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x09, 0xFF, 0xC4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xDA,
    0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x2A, 0x9F, 0xFF, 0xD9};

// A Huffman table of one code, "0", for the symbol 0 (a DC difference of 0, or an AC end of
// block): class 0 (DC) or 1 (AC), table 0.
std::string OneCodeHuffmanTable(int table_class) {
  std::string table = "\xFF\xC4";
  PutBigEndian16(table, 2 + 1 + 16 + 1);
  table += static_cast<char>(table_class << 4);
  table += '\x01';
  table += std::string(15, '\0');
  table += '\0';
  return table;
}

// A scan of the one component over Ss..Se, whose every block codes as the one-bit code "0".
std::string Scan(int ss, int se, int blocks) {
  std::string scan = "\xFF\xDA";
  PutBigEndian16(scan, 8);
  scan += '\x01';
  scan += '\x01';
  scan += '\x00';
  scan += static_cast<char>(ss);
  scan += static_cast<char>(se);
  scan += '\x00';
  // One zero bit per block, padded with ones; no byte of it is 0xFF.
  const int bits = blocks;
  std::string data(static_cast<std::size_t>((bits + 7) / 8), '\0');
  const int pad = static_cast<int>(data.size()) * 8 - bits;
  if (pad > 0) data.back() = static_cast<char>((1 << pad) - 1);
  return scan + data;
}

}  // namespace

std::string BmpClaiming(std::uint32_t info_size, std::int64_t width, std::int64_t height, int bits,
                        int compression, const std::string& tail) {
  BmpParts parts;
  parts.InfoSize = info_size;
  parts.Width = width;
  parts.Height = height;
  parts.Bits = bits;
  parts.Compression = static_cast<std::uint32_t>(compression);
  // The pixels as if a full palette came first; none is written.
  parts.PixelOffset = 14 + info_size + (bits <= 8 ? 4u << bits : 0u);
  parts.Pixels = tail;
  return BmpFile(parts);
}

std::string TinyJpeg() {
  return std::string(reinterpret_cast<const char*>(kTinyJpeg), sizeof kTinyJpeg);
}

std::string JpegClaiming(int width, int height, unsigned char frame_marker) {
  std::string bytes = TinyJpeg();
  const std::size_t frame = bytes.find("\xFF\xC0");
  bytes[frame + 1] = static_cast<char>(frame_marker);
  bytes[frame + 5] = static_cast<char>(height >> 8);
  bytes[frame + 6] = static_cast<char>(height & 0xFF);
  bytes[frame + 7] = static_cast<char>(width >> 8);
  bytes[frame + 8] = static_cast<char>(width & 0xFF);
  return bytes;
}

std::string ProgressiveJpegWithScans(int width, int height, int scans) {
  std::string bytes = "\xFF\xD8\xFF\xDB";
  PutBigEndian16(bytes, 67);
  bytes += '\0';
  bytes += std::string(64, '\x01');
  bytes += "\xFF\xC2";
  PutBigEndian16(bytes, 11);
  bytes += '\x08';
  PutBigEndian16(bytes, height);
  PutBigEndian16(bytes, width);
  bytes += "\x01\x01\x11";
  bytes.push_back('\0');
  bytes += OneCodeHuffmanTable(0) + OneCodeHuffmanTable(1);
  const int blocks = ((width + 7) / 8) * ((height + 7) / 8);
  bytes += Scan(0, 0, blocks);
  for (int scan = 1; scan < scans; ++scan) bytes += Scan(1, 63, blocks);
  return bytes + "\xFF\xD9";
}

std::string WavClaiming(std::uint32_t data_bytes) {
  std::string bytes = "RIFF";
  Put(bytes, 36 + static_cast<std::uint64_t>(data_bytes), 4);
  bytes += "WAVEfmt ";
  Put(bytes, 16, 4);
  Put(bytes, 1, 2);      // PCM
  Put(bytes, 1, 2);      // mono
  Put(bytes, 22050, 4);  // frames per second
  Put(bytes, 44100, 4);  // bytes per second
  Put(bytes, 2, 2);      // bytes per frame
  Put(bytes, 16, 2);     // bits per sample
  bytes += "data";
  Put(bytes, data_bytes, 4);
  return bytes + std::string(64, '\0');
}

}  // namespace wf::test
