#include "support/encrypted_text.h"

#include <algorithm>
#include <vector>

#include "support/text_file.h"
#include "texts.h"

namespace wf {
namespace {

using Block = EncryptedText::Block;
constexpr int kBytes = EncryptedText::kBlockBytes;

// What a key byte c does in a step, looked up instead of derived at every step: the
// rotations of the two nibble planes, the odd multiplier and its inverse modulo 256.
struct StepTable {
  std::uint8_t high;
  std::uint8_t low;
  std::uint8_t multiplier;
  std::uint8_t inverse;
};

constexpr std::array<StepTable, 256> kStepTables = [] {
  std::array<StepTable, 256> tables{};
  for (int c = 0; c < 256; ++c) {
    const EncryptedText::StepParameters p =
        EncryptedText::StepParametersOf(static_cast<std::uint8_t>(c));
    int inverse = 1;
    while ((inverse * p.C) % 256 != 1) inverse += 2;
    tables[static_cast<std::size_t>(c)] = {
        static_cast<std::uint8_t>(p.A), static_cast<std::uint8_t>(p.B),
        static_cast<std::uint8_t>(p.C), static_cast<std::uint8_t>(inverse)};
  }
  return tables;
}();

// The position term i + 1 that a step adds to byte i.
constexpr std::array<std::uint8_t, kBytes> kPositionTerms = [] {
  std::array<std::uint8_t, kBytes> terms{};
  for (int i = 0; i < kBytes; ++i)
    terms[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
  return terms;
}();

// The alphabet value of every byte, -1 for a byte outside the alphabet.
constexpr std::array<std::int8_t, 256> kAlphabetValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (std::size_t i = 0; i < EncryptedText::kAlphabet.size(); ++i) {
    values[static_cast<unsigned char>(EncryptedText::kAlphabet[i])] = static_cast<std::int8_t>(i);
  }
  return values;
}();

// A rotation of a nibble plane by k entries reads the block twice over from 48 - k (right) or
// from k (left): a plane rotation is a byte rotation masked to that nibble, with no copies of
// the planes.
using DoubledBlock = std::array<std::uint8_t, 2 * kBytes>;

std::string WithSuffix(std::string_view text, std::string_view suffix) {
  std::string result(text);
  result += suffix;
  return result;
}

}  // namespace

void EncryptedText::MixStep(Block& x, std::uint8_t c) {
  const StepTable& step = kStepTables[c];
  DoubledBlock doubled;
  std::copy(x.begin(), x.end(), doubled.begin());
  std::copy(x.begin(), x.end(), doubled.begin() + kBytes);
  // Entry j of a plane moves right to (j + k) mod 48.
  const std::uint8_t* high = doubled.data() + kBytes - step.high;
  const std::uint8_t* low = doubled.data() + kBytes - step.low;
  for (int i = 0; i < kBytes; ++i) {
    const auto rotated = static_cast<std::uint8_t>((high[i] & 0xF0) | (low[i] & 0x0F));
    x[i] = static_cast<std::uint8_t>(rotated * step.multiplier + kPositionTerms[i]);
  }
}

void EncryptedText::UnmixStep(Block& x, std::uint8_t c) {
  const StepTable& step = kStepTables[c];
  DoubledBlock doubled;
  for (int i = 0; i < kBytes; ++i) {
    doubled[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(x[i] - kPositionTerms[i]) *
                                           step.inverse);
  }
  std::copy(doubled.begin(), doubled.begin() + kBytes, doubled.begin() + kBytes);
  // Entry j of a plane moves back left to (j - k) mod 48.
  const std::uint8_t* high = doubled.data() + step.high;
  const std::uint8_t* low = doubled.data() + step.low;
  for (int i = 0; i < kBytes; ++i) {
    x[i] = static_cast<std::uint8_t>((high[i] & 0xF0) | (low[i] & 0x0F));
  }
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
  return kAlphabetValues[static_cast<unsigned char>(c)];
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
  std::string reason;
  const std::string read = TextFile::InTextSet(file_name, raw, raw_count, &reason);
  if (read != txt::kSuccess) return reason.empty() ? read : read + "\r\n" + reason;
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
