#include "support/encrypted_text.h"

#include <vector>

#include "support/text_file.h"
#include "texts.h"

namespace wf {
namespace {

using Block = EncryptedText::Block;
constexpr int kBytes = EncryptedText::kBlockBytes;

// Entry j moves to (j + k) mod 48.
void RotateRight(std::array<std::uint8_t, kBytes>& plane, int k) {
  std::array<std::uint8_t, kBytes> rotated;
  for (int j = 0; j < kBytes; ++j) rotated[(j + k) % kBytes] = plane[j];
  plane = rotated;
}

void RotateNibblePlanes(Block& x, int high, int low) {
  std::array<std::uint8_t, kBytes> h;
  std::array<std::uint8_t, kBytes> l;
  for (int i = 0; i < kBytes; ++i) {
    h[i] = x[i] / 16;
    l[i] = x[i] % 16;
  }
  RotateRight(h, high);
  RotateRight(l, low);
  for (int i = 0; i < kBytes; ++i) x[i] = static_cast<std::uint8_t>(h[i] * 16 + l[i]);
}

// The inverse of an odd multiplier modulo 256.
std::uint8_t InverseModulo256(int c) {
  for (int t = 1; t < 256; t += 2) {
    if ((t * c) % 256 == 1) return static_cast<std::uint8_t>(t);
  }
  return 1;  // unreachable for odd c
}

std::string WithSuffix(std::string_view text, std::string_view suffix) {
  std::string result(text);
  result += suffix;
  return result;
}

}  // namespace

EncryptedText::StepParameters EncryptedText::StepParametersOf(std::uint8_t c) {
  return {c / 64 + 1, (c / 16) % 4 + 9, (c % 16) * 2 + 3};
}

void EncryptedText::MixStep(Block& x, std::uint8_t c) {
  const StepParameters p = StepParametersOf(c);
  RotateNibblePlanes(x, p.A, p.B);
  for (int i = 0; i < kBytes; ++i) x[i] = static_cast<std::uint8_t>(x[i] * p.C + i + 1);
}

void EncryptedText::UnmixStep(Block& x, std::uint8_t c) {
  const StepParameters p = StepParametersOf(c);
  const std::uint8_t inverse = InverseModulo256(p.C);
  for (int i = 0; i < kBytes; ++i) {
    x[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(x[i] - (i + 1)) * inverse);
  }
  RotateNibblePlanes(x, kBytes - p.A, kBytes - p.B);
}

std::string EncryptedText::EncodeBlock(const Block& x) {
  std::string chars;
  chars.reserve(kBlockChars);
  for (int g = 0; g < kBytes; g += 3) {
    const std::uint32_t bits = x[g] << 16 | x[g + 1] << 8 | x[g + 2];
    for (int shift = 18; shift >= 0; shift -= 6) chars += kAlphabet[(bits >> shift) & 63];
  }
  return chars;
}

int EncryptedText::AlphabetValue(char c) {
  const std::size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string EncryptedText::DecodeLine(std::string_view line, std::string_view key_material,
                                      std::string& plain) {
  int counted = kBytes;
  if (line.size() == kBlockChars + 1) {
    const int value = AlphabetValue(line[kBlockChars]);
    if (value < 0) return WithSuffix(txt::kBadCharacter, line.substr(kBlockChars, 1));
    counted = value + 1;
  } else if (line.size() != kBlockChars) {
    return WithSuffix(txt::kBadLine, line);
  }
  Block x;
  for (int g = 0; g < kBlockChars; g += 4) {
    std::uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) {
      const int value = AlphabetValue(line[g + k]);
      if (value < 0) return WithSuffix(txt::kBadCharacter, line.substr(g + k, 1));
      bits = bits << 6 | static_cast<std::uint32_t>(value);
    }
    const int at = g / 4 * 3;
    x[at] = static_cast<std::uint8_t>(bits >> 16);
    x[at + 1] = static_cast<std::uint8_t>(bits >> 8);
    x[at + 2] = static_cast<std::uint8_t>(bits);
  }
  for (auto c = key_material.rbegin(); c != key_material.rend(); ++c) {
    UnmixStep(x, static_cast<std::uint8_t>(*c));
  }
  if (counted > kBytes) return std::string(txt::kDecryptFailed);
  plain.append(reinterpret_cast<const char*>(x.data()), static_cast<std::size_t>(counted));
  return std::string(txt::kSuccess);
}

std::string EncryptedText::MakeCheckCode(std::span<const std::string> lines) {
  Block x;
  for (int i = 0; i < kBytes; ++i) x[i] = static_cast<std::uint8_t>(i + 1);
  for (const std::string& line : lines) {
    for (const char byte : line) MixStep(x, static_cast<std::uint8_t>(byte));
  }
  return WithSuffix(kCheckCodePrefix, EncodeBlock(x));
}

std::string EncryptedText::InCryptTextSet(std::string_view file_name, std::string_view key,
                                          std::span<std::string> lines, int& count) {
  std::vector<std::string> raw(kFileLineCapacity);
  int raw_count = 0;
  const std::string read = TextFile::InTextSet(file_name, raw, raw_count);
  if (read != txt::kSuccess) return read;
  if (raw_count < 1 || raw[0] != kHeader) return std::string(txt::kBadHeader);

  count = 0;
  std::string pending;
  auto store = [&](std::string&& line) {
    if (static_cast<std::size_t>(count) >= lines.size()) return false;
    lines[static_cast<std::size_t>(count)] = std::move(line);
    ++count;
    return true;
  };
  std::string key_material;
  std::string plain;
  for (int j = 1; j < raw_count; ++j) {
    key_material.assign(key);
    key_material += raw[static_cast<std::size_t>(j - 1)];
    plain.clear();
    const std::string decoded = DecodeLine(raw[static_cast<std::size_t>(j)], key_material, plain);
    if (decoded != txt::kSuccess) return decoded;
    for (const char byte : plain) {
      pending += byte;
      const std::size_t n = pending.size();
      if (n >= 2 && pending[n - 2] == '\r' && pending[n - 1] == '\n') {
        pending.resize(n - 2);
        if (!store(std::move(pending))) return std::string(txt::kDecryptFailed);
        pending.clear();
      }
    }
  }
  if (!pending.empty() && !store(std::move(pending))) return std::string(txt::kDecryptFailed);
  if (count == 0) return std::string(txt::kDecryptFailed);

  const int content = count - 1;
  if (MakeCheckCode(lines.first(static_cast<std::size_t>(content))) !=
      lines[static_cast<std::size_t>(content)]) {
    return std::string(txt::kBadData);
  }
  count = content;
  return std::string(txt::kSuccess);
}

}  // namespace wf
