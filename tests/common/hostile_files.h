// Small files that claim much: picture headers of huge sizes, a progressive JPEG of thousands
// of scans, a WAV whose header claims gigabytes. Each is a few hundred bytes or kilobytes.
#pragma once

#include <cstdint>
#include <string>

namespace wf::test {

// A BMP file header and an info header of info_size bytes (12, 40, 108, 124) claiming the
// given size, bits per pixel and compression (0 none, 1 RLE8, 2 RLE4, 3 bit fields), followed
// by tail (pixels or RLE codes, often none).
std::string BmpClaiming(std::uint32_t info_size, std::int64_t width, std::int64_t height, int bits,
                        int compression, const std::string& tail = {});

// A tiny baseline greyscale JPEG (16 × 8) with its frame header's size, and for 0xC2 its
// process, changed.
std::string JpegClaiming(int width, int height, unsigned char frame_marker = 0xC0);
// The tiny JPEG as it is.
std::string TinyJpeg();

// A valid progressive greyscale JPEG of width × height whose AC scan repeats until there are
// scans scans in all (libjpeg only warns of a repeated scan).
std::string ProgressiveJpegWithScans(int width, int height, int scans);

// A WAV file of 16-bit mono PCM whose data chunk claims data_bytes but holds only a few.
std::string WavClaiming(std::uint32_t data_bytes);

}  // namespace wf::test
