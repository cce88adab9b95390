// The encrypted text format of the story script: a header line "Rovored", data lines of 64
// characters (one 48-byte block) with an optional 65th character giving the block's byte count,
// and a plain stream of CR LF separated lines that ends in a check-code line.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace wf {

class EncryptedText {
 public:
  EncryptedText() = delete;

  static constexpr int kBlockBytes = 48;
  static constexpr int kBlockChars = 64;
  // Lines read from an encrypted file, header and check-code line included.
  static constexpr int kFileLineCapacity = 10000;
  static constexpr std::string_view kHeader = "Rovored";
  static constexpr std::string_view kCheckCodePrefix = "CheckCode:";
  static constexpr std::string_view kAlphabet =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+/";

  using Block = std::array<std::uint8_t, kBlockBytes>;

  struct StepParameters {
    int A;  // rotation of the high-nibble plane
    int B;  // rotation of the low-nibble plane
    int C;  // odd byte multiplier
  };

  // Reads the encrypted file with the key into lines (filled from entry 0); count receives the
  // number of content lines (the check-code line stays in the array behind them).
  static std::string ReadLines(std::string_view file_name, std::string_view key,
                                    std::span<std::string> lines, int& count);

  static constexpr StepParameters StepParametersOf(std::uint8_t c) {
    return {c / 64 + 1, (c / 16) % 4 + 9, (c % 16) * 2 + 3};
  }
  static void MixStep(Block& x, std::uint8_t c);
  static void UnmixStep(Block& x, std::uint8_t c);
  // One step per byte of the material, in order; UnmixSteps undoes MixSteps of the same
  // material (its steps run from the last byte back).
  static void MixSteps(Block& x, std::string_view material);
  static void UnmixSteps(Block& x, std::string_view material);
  // 48 bytes as 64 alphabet characters.
  static std::string EncodeBlock(const Block& x);
  // The 0-based alphabet value of a character, or -1.
  static int AlphabetValue(char c);
  // One data line with the key material (key followed by the previous raw line) to its counted
  // plain bytes, appended to plain.
  static std::string DecodeLine(std::string_view line, std::string_view key_material,
                                std::string& plain);
  // "CheckCode:" and the encoded block after feeding every byte of the content lines.
  static std::string MakeCheckCode(std::span<const std::string> lines);
};

}  // namespace wf
