/*
 * Reads and verifies the encrypted story script and supplies the block steps that the writer uses.
 * A 48-byte block is mixed once per material byte: its high and low nibble planes rotate by
 * amounts the byte selects, then every byte is multiplied by an odd factor and its position term
 * is added. Unmixing runs the inverse steps from the last byte back. On x86-64, cached CPU checks
 * choose SSSE3 or AVX2 paths that compute the same bytes as the scalar fallback. ReadLines decodes
 * all data lines, unmixes the blocks together, splits the plain stream at CR LF and checks the
 * final check-code line.
 */
#include "support/encrypted_text.h"

#include <algorithm>
#include <cstring>
#include <memory>

#if defined(__x86_64__)
#include <immintrin.h>
#endif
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
  std::uint8_t High;
  std::uint8_t Low;
  std::uint8_t Multiplier;
  std::uint8_t Inverse;
};

// Built at compile time for all 256 key bytes. The multiplier (c % 16) * 2 + 3 is always odd, so
// an inverse modulo 256 exists and the search over odd candidates ends. For c = 0 the multiplier
// is 3 and the inverse is 171, because 3 × 171 = 513 = 2 × 256 + 1. The rotations that
// StepParametersOf yields are 1 to 4 and 9 to 12, all below 16.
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
  // The terms 1 to 48 each fit in a byte and are laid out like a block, so the vector paths load
  // them with the same loads they use for blocks.
  for (int i = 0; i < kBytes; ++i)
    terms[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
  return terms;
}();

// The alphabet value of every byte, -1 for a byte outside the alphabet.
constexpr std::array<std::int8_t, 256> kAlphabetValues = [] {
  std::array<std::int8_t, 256> values{};
  // Every byte not in kAlphabet stays -1, which AlphabetValue passes on and DecodeCipher rejects
  // as a bad character.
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

namespace {

// Forward step. Both planes are read from a doubled copy, so an index never has to wrap. With k =
// 1, high[0] is doubled[47], which is x[47], and high[1] is x[0]. Each product plus its term wraps
// modulo 256 through the uint8_t cast.
void MixStepScalar(Block& x, std::uint8_t c) {
  const StepTable& step = kStepTables[c];
  DoubledBlock doubled;
  std::copy(x.begin(), x.end(), doubled.begin());
  std::copy(x.begin(), x.end(), doubled.begin() + kBytes);
  // Entry j of a plane moves right to (j + k) mod 48.
  const std::uint8_t* high = doubled.data() + kBytes - step.High;
  const std::uint8_t* low = doubled.data() + kBytes - step.Low;
  for (int i = 0; i < kBytes; ++i) {
    const auto rotated = static_cast<std::uint8_t>((high[i] & 0xF0) | (low[i] & 0x0F));
    x[i] = static_cast<std::uint8_t>(rotated * step.Multiplier + kPositionTerms[i]);
  }
}

// Undoes MixStepScalar in the opposite order: subtract the position term, multiply by the inverse,
// then rotate each plane back. Multiplying by an odd number is a bijection on bytes and the two
// planes rotate independently, so every nibble returns to its place.
void UnmixStepScalar(Block& x, std::uint8_t c) {
  const StepTable& step = kStepTables[c];
  DoubledBlock doubled;
  for (int i = 0; i < kBytes; ++i) {
    doubled[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(x[i] - kPositionTerms[i]) *
                                           step.Inverse);
  }
  // The second half is filled only after the first loop has written the unmultiplied bytes, so
  // both halves hold the values that are to be rotated.
  std::copy(doubled.begin(), doubled.begin() + kBytes, doubled.begin() + kBytes);
  // Entry j of a plane moves back left to (j - k) mod 48.
  const std::uint8_t* high = doubled.data() + step.High;
  const std::uint8_t* low = doubled.data() + step.Low;
  for (int i = 0; i < kBytes; ++i) {
    x[i] = static_cast<std::uint8_t>((high[i] & 0xF0) | (low[i] & 0x0F));
  }
}

#if defined(__x86_64__)
// Steps on the block held in three registers: the nibble planes' rotations are byte rotations
// across the registers (palignr, whose shift must be a constant: one case per rotation a key
// byte can ask for), the multiplication is done in 16-bit lanes.
struct Registers {
  // A holds block bytes 0 to 15, B bytes 16 to 31 and C bytes 32 to 47.
  __m128i A, B, C;
};

// Byte shuffles that rotate the three registers by k bytes (k below 16) without a branch on k:
// each register of the result takes bytes of one register and of its neighbour (pshufb puts a
// zero where the index has its high bit set).
struct RotationMasks {
  alignas(16) std::array<std::uint8_t, 16> Own;
  alignas(16) std::array<std::uint8_t, 16> Neighbour;
};

// Entry j moves right to (j + k) mod 48: byte i of register n comes from register n's byte
// i - k, or from register n - 1's byte 16 - k + i.
constexpr std::array<RotationMasks, 16> kRightMasks = [] {
  // Example, k = 3: Own lanes 3 to 15 read bytes 0 to 12 and lanes 0 to 2 are zeroed, while
  // Neighbour lanes 0 to 2 read bytes 13 to 15 of the preceding register. Step rotations are at
  // most 12, so the 16 tables cover every case.
  std::array<RotationMasks, 16> masks{};
  for (int k = 0; k < 16; ++k) {
    for (int i = 0; i < 16; ++i) {
      masks[k].Own[i] = static_cast<std::uint8_t>(i >= k ? i - k : 0x80);
      masks[k].Neighbour[i] = static_cast<std::uint8_t>(i < k ? 16 - k + i : 0x80);
    }
  }
  return masks;
}();

// Entry j moves left to (j - k) mod 48: byte i of register n comes from register n's byte
// i + k, or from register n + 1's byte i + k - 16.
constexpr std::array<RotationMasks, 16> kLeftMasks = [] {
  std::array<RotationMasks, 16> masks{};
  for (int k = 0; k < 16; ++k) {
    for (int i = 0; i < 16; ++i) {
      masks[k].Own[i] = static_cast<std::uint8_t>(i + k < 16 ? i + k : 0x80);
      masks[k].Neighbour[i] = static_cast<std::uint8_t>(i + k >= 16 ? i + k - 16 : 0x80);
    }
  }
  return masks;
}();

// In every lane exactly one of the two masks holds an index and the other holds 0x80, so the OR
// simply joins the two shuffles. The masks are declared 16-byte aligned, which the aligned loads
// require.
__attribute__((target("ssse3"), always_inline)) inline __m128i Take(__m128i own, __m128i neighbour,
                                                                    const RotationMasks& masks) {
  const __m128i own_mask = _mm_load_si128(reinterpret_cast<const __m128i*>(masks.Own.data()));
  const __m128i neighbour_mask =
      _mm_load_si128(reinterpret_cast<const __m128i*>(masks.Neighbour.data()));
  return _mm_or_si128(_mm_shuffle_epi8(own, own_mask), _mm_shuffle_epi8(neighbour, neighbour_mask));
}

__attribute__((target("ssse3"), always_inline)) inline Registers RotateRight(const Registers& r,
                                                                             int k) {
  const RotationMasks& masks = kRightMasks[static_cast<std::size_t>(k)];
  // A right rotation fills from the register holding the bytes before: C comes before A, which
  // wraps the 48 bytes around.
  return {Take(r.A, r.C, masks), Take(r.B, r.A, masks), Take(r.C, r.B, masks)};
}

__attribute__((target("ssse3"), always_inline)) inline Registers RotateLeft(const Registers& r,
                                                                            int k) {
  const RotationMasks& masks = kLeftMasks[static_cast<std::size_t>(k)];
  // A left rotation fills from the register holding the bytes after, and A follows C.
  return {Take(r.A, r.B, masks), Take(r.B, r.C, masks), Take(r.C, r.A, masks)};
}

__attribute__((target("ssse3"), always_inline)) inline __m128i MultiplyBytes(__m128i x,
                                                                             __m128i factor) {
  // x86 has no byte multiply, so each 16-bit lane is multiplied twice. The even product's low byte
  // is the low byte times the factor, and the odd product handles the high byte shifted down, then
  // back up. For example, 200 × 3 = 600 keeps 88.
  const __m128i even = _mm_mullo_epi16(x, factor);
  const __m128i odd = _mm_mullo_epi16(_mm_srli_epi16(x, 8), factor);
  return _mm_or_si128(_mm_and_si128(even, _mm_set1_epi16(0x00FF)), _mm_slli_epi16(odd, 8));
}

__attribute__((target("ssse3"), always_inline)) inline Registers Planes(const Registers& high,
                                                                        const Registers& low) {
  // Merges two rotated copies: the high nibbles come from the high-plane rotation and the low
  // nibbles from the low-plane rotation, as in the scalar merge.
  const __m128i high_mask = _mm_set1_epi8(static_cast<char>(0xF0));
  const __m128i low_mask = _mm_set1_epi8(0x0F);
  const auto pick = [&](__m128i h, __m128i l) {
    return _mm_or_si128(_mm_and_si128(h, high_mask), _mm_and_si128(l, low_mask));
  };
  return {pick(high.A, low.A), pick(high.B, low.B), pick(high.C, low.C)};
}

__attribute__((target("ssse3"), always_inline)) inline Registers LoadRegisters(
    const std::uint8_t* bytes) {
  // The loads are unaligned because Block and the position-term array carry no 16-byte alignment.
  return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16)),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 32))};
}

__attribute__((target("ssse3"), always_inline)) inline void StoreRegisters(const Registers& r,
                                                                           std::uint8_t* bytes) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), r.A);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + 16), r.B);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + 32), r.C);
}

__attribute__((target("ssse3"))) void MixStepsSsse3(Block& x, std::string_view material) {
  Registers r = LoadRegisters(x.data());
  // The position terms are the same for every step, so they are loaded once, outside the loop.
  const Registers position = LoadRegisters(kPositionTerms.data());
  for (const char byte : material) {
    const StepTable& step = kStepTables[static_cast<std::uint8_t>(byte)];
    // Same order as MixStepScalar: rotate both planes of the current bytes, merge them, multiply,
    // then add the position terms.
    const Registers rotated = Planes(RotateRight(r, step.High), RotateRight(r, step.Low));
    const __m128i factor = _mm_set1_epi16(step.Multiplier);
    r = {_mm_add_epi8(MultiplyBytes(rotated.A, factor), position.A),
         _mm_add_epi8(MultiplyBytes(rotated.B, factor), position.B),
         _mm_add_epi8(MultiplyBytes(rotated.C, factor), position.C)};
  }
  StoreRegisters(r, x.data());
}

__attribute__((target("ssse3"))) void UnmixStepsSsse3(Block& x, std::string_view material) {
  Registers r = LoadRegisters(x.data());
  const Registers position = LoadRegisters(kPositionTerms.data());
  // The material is walked backwards so that the last mixing step is undone first.
  for (auto byte = material.rbegin(); byte != material.rend(); ++byte) {
    const StepTable& step = kStepTables[static_cast<std::uint8_t>(*byte)];
    const __m128i factor = _mm_set1_epi16(step.Inverse);
    const Registers unmixed{MultiplyBytes(_mm_sub_epi8(r.A, position.A), factor),
                            MultiplyBytes(_mm_sub_epi8(r.B, position.B), factor),
                            MultiplyBytes(_mm_sub_epi8(r.C, position.C), factor)};
    // The multiplication is undone before the rotation, mirroring the scalar UnmixStepScalar.
    r = Planes(RotateLeft(unmixed, step.High), RotateLeft(unmixed, step.Low));
  }
  StoreRegisters(r, x.data());
}

// Several blocks at once, each with its own material of one common length: their steps are
// independent, so the processor overlaps them.
template <int kCount>
__attribute__((target("ssse3"))) void UnmixBlocksSsse3(Block* const* blocks,
                                                       const std::string_view* materials) {
  Registers r[kCount];
  for (int n = 0; n < kCount; ++n) r[n] = LoadRegisters(blocks[n]->data());
  const Registers position = LoadRegisters(kPositionTerms.data());
  // Every material must have the length of materials[0]; UnmixBlocks' gather checks this before
  // calling.
  const std::size_t length = materials[0].size();
  // step_index-- > 0 runs from length - 1 down to 0, and does nothing for an empty material.
  for (std::size_t step_index = length; step_index-- > 0;) {
    // Each block's chain of steps depends only on itself, so the kCount chains are interleaved
    // within each step.
    for (int n = 0; n < kCount; ++n) {
      const StepTable& step = kStepTables[static_cast<std::uint8_t>(materials[n][step_index])];
      const __m128i factor = _mm_set1_epi16(step.Inverse);
      const Registers unmixed{MultiplyBytes(_mm_sub_epi8(r[n].A, position.A), factor),
                              MultiplyBytes(_mm_sub_epi8(r[n].B, position.B), factor),
                              MultiplyBytes(_mm_sub_epi8(r[n].C, position.C), factor)};
      r[n] = Planes(RotateLeft(unmixed, step.High), RotateLeft(unmixed, step.Low));
    }
  }
  for (int n = 0; n < kCount; ++n) StoreRegisters(r[n], blocks[n]->data());
}

// Two blocks per register set: the low 128-bit lane holds one block's bytes, the high lane the
// other's. Byte shuffles act within lanes, so each lane rotates by its own block's amount with
// a mask made of the two blocks' masks.
struct WideRegisters {
  // Each register holds one 16-byte third of two blocks, one block per lane.
  __m256i A, B, C;
};

struct WideRotationMasks {
  alignas(32) std::array<std::uint8_t, 32> Own;
  alignas(32) std::array<std::uint8_t, 32> Neighbour;
};

// The left rotation masks of every pair of amounts: entry 16 × k0 + k1 rotates the low lane by
// k0 and the high lane by k1.
const std::array<WideRotationMasks, 256>& WideLeftMasks() {
  // Built on the first call and kept for the rest of the run: 256 entries of 64 bytes, created
  // once by the static initialiser.
  static const auto masks = [] {
    auto table = std::make_unique<std::array<WideRotationMasks, 256>>();
    for (int k0 = 0; k0 < 16; ++k0) {
      for (int k1 = 0; k1 < 16; ++k1) {
        // Example: k0 = 2 and k1 = 9 give entry 41. Because step rotations never reach 16, the
        // index stays below 256.
        WideRotationMasks& wide = (*table)[static_cast<std::size_t>(16 * k0 + k1)];
        const RotationMasks& low = kLeftMasks[static_cast<std::size_t>(k0)];
        const RotationMasks& high = kLeftMasks[static_cast<std::size_t>(k1)];
        std::copy(low.Own.begin(), low.Own.end(), wide.Own.begin());
        std::copy(high.Own.begin(), high.Own.end(), wide.Own.begin() + 16);
        std::copy(low.Neighbour.begin(), low.Neighbour.end(), wide.Neighbour.begin());
        std::copy(high.Neighbour.begin(), high.Neighbour.end(), wide.Neighbour.begin() + 16);
      }
    }
    return table;
  }();
  return *masks;
}

__attribute__((target("avx2"), always_inline)) inline __m256i TakeWide(
    __m256i own, __m256i neighbour, const WideRotationMasks& masks) {
  const __m256i own_mask = _mm256_load_si256(reinterpret_cast<const __m256i*>(masks.Own.data()));
  const __m256i neighbour_mask =
      _mm256_load_si256(reinterpret_cast<const __m256i*>(masks.Neighbour.data()));
  return _mm256_or_si256(_mm256_shuffle_epi8(own, own_mask),
                         _mm256_shuffle_epi8(neighbour, neighbour_mask));
}

// Same neighbour order as RotateLeft. The wrap of C into A happens per lane, so each block wraps
// only into its own bytes.
__attribute__((target("avx2"), always_inline)) inline WideRegisters RotateLeftWide(
    const WideRegisters& r, const WideRotationMasks& masks) {
  return {TakeWide(r.A, r.B, masks), TakeWide(r.B, r.C, masks), TakeWide(r.C, r.A, masks)};
}

__attribute__((target("avx2"), always_inline)) inline __m256i MultiplyBytesWide(__m256i x,
                                                                                __m256i factor) {
  const __m256i even = _mm256_mullo_epi16(x, factor);
  const __m256i odd = _mm256_mullo_epi16(_mm256_srli_epi16(x, 8), factor);
  return _mm256_or_si256(_mm256_and_si256(even, _mm256_set1_epi16(0x00FF)),
                         _mm256_slli_epi16(odd, 8));
}

// The high nibbles of one, the low nibbles of the other.
__attribute__((target("avx2"), always_inline)) inline __m256i PickWide(__m256i high, __m256i low) {
  return _mm256_or_si256(_mm256_and_si256(high, _mm256_set1_epi8(static_cast<char>(0xF0))),
                         _mm256_and_si256(low, _mm256_set1_epi8(0x0F)));
}

__attribute__((target("avx2"), always_inline)) inline __m256i LoadPair(const std::uint8_t* low,
                                                                       const std::uint8_t* high) {
  // The first pointer's 16 bytes go to lane 0 and the second's to lane 1.
  return _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

__attribute__((target("avx2"), always_inline)) inline void StorePair(__m256i pair,
                                                                     std::uint8_t* low,
                                                                     std::uint8_t* high) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(low), _mm256_castsi256_si128(pair));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(high), _mm256_extracti128_si256(pair, 1));
}

// 2 × kPairs blocks at once, each with its own material of one common length.
template <int kPairs>
__attribute__((target("avx2"))) void UnmixBlocksAvx2(Block* const* blocks,
                                                     const std::string_view* materials) {
  const std::array<WideRotationMasks, 256>& masks = WideLeftMasks();
  WideRegisters r[kPairs];
  for (int n = 0; n < kPairs; ++n) {
    const std::uint8_t* low = blocks[2 * n]->data();
    const std::uint8_t* high = blocks[2 * n + 1]->data();
    // Pair n holds block 2n in the low lanes and block 2n + 1 in the high lanes.
    r[n] = {LoadPair(low, high), LoadPair(low + 16, high + 16), LoadPair(low + 32, high + 32)};
  }
  const std::uint8_t* terms = kPositionTerms.data();
  // Both blocks take the same position terms, so the terms fill both lanes.
  const WideRegisters position{LoadPair(terms, terms), LoadPair(terms + 16, terms + 16),
                               LoadPair(terms + 32, terms + 32)};
  const std::size_t length = materials[0].size();
  for (std::size_t step_index = length; step_index-- > 0;) {
    for (int n = 0; n < kPairs; ++n) {
      const StepTable& low = kStepTables[static_cast<std::uint8_t>(materials[2 * n][step_index])];
      const StepTable& high =
          kStepTables[static_cast<std::uint8_t>(materials[2 * n + 1][step_index])];
      // Each lane gets the inverse for its own block's step byte.
      const __m256i factor = _mm256_inserti128_si256(
          _mm256_castsi128_si256(_mm_set1_epi16(low.Inverse)), _mm_set1_epi16(high.Inverse), 1);
      const WideRegisters unmixed{MultiplyBytesWide(_mm256_sub_epi8(r[n].A, position.A), factor),
                                  MultiplyBytesWide(_mm256_sub_epi8(r[n].B, position.B), factor),
                                  MultiplyBytesWide(_mm256_sub_epi8(r[n].C, position.C), factor)};
      // The high-nibble amounts of the two blocks select a combined mask; low.High = 3 and
      // high.High = 1 select entry 49.
      const WideRegisters high_plane =
          RotateLeftWide(unmixed, masks[static_cast<std::size_t>(16 * low.High + high.High)]);
      const WideRegisters low_plane =
          RotateLeftWide(unmixed, masks[static_cast<std::size_t>(16 * low.Low + high.Low)]);
      r[n] = {PickWide(high_plane.A, low_plane.A), PickWide(high_plane.B, low_plane.B),
              PickWide(high_plane.C, low_plane.C)};
    }
  }
  for (int n = 0; n < kPairs; ++n) {
    std::uint8_t* low = blocks[2 * n]->data();
    std::uint8_t* high = blocks[2 * n + 1]->data();
    StorePair(r[n].A, low, high);
    StorePair(r[n].B, low + 16, high + 16);
    StorePair(r[n].C, low + 32, high + 32);
  }
}

bool HasAvx2() {
  // The CPU is queried once and the answer is kept in a function-local static.
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

}  // namespace

void EncryptedText::MixSteps(Block& x, std::string_view material) {
#if defined(__x86_64__)
  // The vector path produces the same bytes as the scalar loop below, so the choice only affects
  // speed.
  if (HasSsse3()) {
    MixStepsSsse3(x, material);
    return;
  }
#endif
  for (const char byte : material) MixStepScalar(x, static_cast<std::uint8_t>(byte));
}

void EncryptedText::UnmixSteps(Block& x, std::string_view material) {
#if defined(__x86_64__)
  if (HasSsse3()) {
    UnmixStepsSsse3(x, material);
    return;
  }
#endif
  for (auto byte = material.rbegin(); byte != material.rend(); ++byte) {
    UnmixStepScalar(x, static_cast<std::uint8_t>(*byte));
  }
}

// materials must have at least as many entries as blocks, since block i is unmixed with
// materials[i].
void EncryptedText::UnmixBlocks(std::span<Block> blocks,
                                std::span<const std::string_view> materials) {
  std::size_t at = 0;
#if defined(__x86_64__)
  // Groups of blocks whose materials have one length go through the vector steps together.
  Block* group[8];
  // Succeeds only if count blocks remain and all of them have the length of materials[at]. A
  // failed attempt may leave group half filled, which does no harm because every success refills
  // it from the start.
  const auto gather = [&](std::size_t count) {
    if (at + count > blocks.size()) return false;
    for (std::size_t n = 0; n < count; ++n) {
      if (materials[at + n].size() != materials[at].size()) return false;
      group[n] = &blocks[at + n];
    }
    return true;
  };
  while (at < blocks.size()) {
    // Example: material lengths 10, 10, 10, 10, 12 with nothing after them. gather(8) fails,
    // gather(4) takes the first four blocks, and the fifth is unmixed alone.
    if (HasAvx2() && gather(8)) {
      UnmixBlocksAvx2<4>(group, &materials[at]);
      at += 8;
    } else if (HasSsse3() && gather(4)) {
      UnmixBlocksSsse3<4>(group, &materials[at]);
      at += 4;
    } else {
      UnmixSteps(blocks[at], materials[at]);
      ++at;
    }
  }
#endif
  // On x86-64 the loop above has already used up every block, so this loop runs only on other
  // targets.
  for (; at < blocks.size(); ++at) UnmixSteps(blocks[at], materials[at]);
}

// A single step is a one-byte material, so it follows the same dispatch as MixSteps.
void EncryptedText::MixStep(Block& x, std::uint8_t c) {
  const char byte = static_cast<char>(c);
  MixSteps(x, std::string_view(&byte, 1));
}

void EncryptedText::UnmixStep(Block& x, std::uint8_t c) {
  const char byte = static_cast<char>(c);
  UnmixSteps(x, std::string_view(&byte, 1));
}

// Each 3 bytes make 24 bits, written as four 6-bit alphabet values, most significant first. 48
// bytes give 16 groups and 64 characters; bytes 0, 0, 1 encode as "0001".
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

// Results are status texts and are compared by value. counted defaults to a full block unless a
// 65th character gives the count.
std::string EncryptedText::DecodeCipher(std::string_view line, Block& x, int& counted) {
  counted = kBytes;
  if (line.size() == kBlockChars + 1) {
    // The 65th character holds the count minus one: 'a' has value 10, which gives 11 bytes. '/'
    // has value 63, which gives 64 and fails the later check against 48.
    const int value = AlphabetValue(line[kBlockChars]);
    if (value < 0) return WithSuffix(txt::kBadCharacter, line.substr(kBlockChars, 1));
    counted = value + 1;
  } else if (line.size() != kBlockChars) {
    return WithSuffix(txt::kBadLine, line);
  }
  for (int g = 0; g < kBlockChars; g += 4) {
    std::uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) {
      const int value = AlphabetValue(line[g + k]);
      if (value < 0) return WithSuffix(txt::kBadCharacter, line.substr(g + k, 1));
      bits = bits << 6 | static_cast<std::uint32_t>(value);
    }
    // Group g/4 fills bytes 3 × (g/4) onward; g = 4 writes bytes 3 to 5.
    const int at = g / 4 * 3;
    x[at] = static_cast<std::uint8_t>(bits >> 16);
    x[at + 1] = static_cast<std::uint8_t>(bits >> 8);
    x[at + 2] = static_cast<std::uint8_t>(bits);
  }
  // A count over 48 is reported only after the characters have been checked, so a bad character
  // takes precedence.
  if (counted > kBytes) return std::string(txt::kDecryptFailed);
  return std::string(txt::kSuccess);
}

// Single-line counterpart of ReadLines; the caller supplies key_material, the key followed by the
// previous raw line. Padding bytes beyond counted are never appended.
std::string EncryptedText::DecodeLine(std::string_view line, std::string_view key_material,
                                      std::string& plain) {
  Block x;
  int counted = 0;
  const std::string decoded = DecodeCipher(line, x, counted);
  if (decoded != txt::kSuccess) return decoded;
  UnmixSteps(x, key_material);
  plain.append(reinterpret_cast<const char*>(x.data()), static_cast<std::size_t>(counted));
  return decoded;
}

std::string EncryptedText::MakeCheckCode(std::span<const std::string> lines) {
  Block x;
  // The start block equals the position terms 1 to 48, and the writer uses the same value.
  for (int i = 0; i < kBytes; ++i) x[i] = static_cast<std::uint8_t>(i + 1);
  // Each content line is one material, so an empty line adds no step and the CR LF separators are
  // not fed in.
  for (const std::string& line : lines) MixSteps(x, line);
  return WithSuffix(kCheckCodePrefix, EncodeBlock(x));
}

std::string EncryptedText::ReadLines(std::string_view file_name, std::string_view key,
                                     std::span<std::string> lines, int& count) {
  TextLines text;
  std::string reason;
  const std::string read = TextFile::ReadLineViews(file_name, kFileLineCapacity, text, &reason);
  // Any reason detail from TextFile follows the status on a new line.
  if (read != txt::kSuccess) return reason.empty() ? read : read + "\r\n" + reason;
  const std::vector<std::string_view>& raw = text.Lines;
  if (raw.empty() || raw[0] != kHeader) return std::string(txt::kBadHeader);

  count = 0;
  std::string pending;
  // Returns false once the caller's array is full, which ReadLines reports as a decryption
  // failure.
  auto store = [&](std::string&& line) {
    if (static_cast<std::size_t>(count) >= lines.size()) return false;
    lines[static_cast<std::size_t>(count)] = std::move(line);
    ++count;
    return true;
  };
  // Every data line's block, then all of them unmixed at once: each block's key material is
  // the key followed by the raw line before it.
  const std::size_t data_lines = raw.size() - 1;
  std::vector<Block> blocks(data_lines);
  std::vector<int> counted(data_lines);
  std::string material_bytes;
  material_bytes.reserve(data_lines * (key.size() + kBlockChars + 1));
  for (std::size_t j = 1; j <= data_lines; ++j) {
    const std::string decoded = DecodeCipher(raw[j], blocks[j - 1], counted[j - 1]);
    if (decoded != txt::kSuccess) return decoded;
    // Block j's material is the key plus the raw line before it, so the first data block is paired
    // with the header.
    material_bytes += key;
    material_bytes += raw[j - 1];
  }
  // The views are taken only after material_bytes has stopped growing, so none of them points into
  // storage that was released when the string reallocated.
  std::vector<std::string_view> materials(data_lines);
  for (std::size_t j = 0, at = 0; j < data_lines; ++j) {
    const std::size_t size = key.size() + raw[j].size();
    materials[j] = std::string_view(material_bytes).substr(at, size);
    at += size;
  }
  UnmixBlocks(blocks, materials);
  for (std::size_t j = 0; j < data_lines; ++j) {
    const std::string_view plain(reinterpret_cast<const char*>(blocks[j].data()),
                                 static_cast<std::size_t>(counted[j]));
    // Bytes accumulate in pending across blocks, so a CR LF split over two blocks is still found.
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
  // The writer adds no CR LF after the check code, so the last stored line is normally the
  // check-code line.
  if (!pending.empty() && !store(std::move(pending))) return std::string(txt::kDecryptFailed);
  if (count == 0) return std::string(txt::kDecryptFailed);

  // The last stored line must be the check code of all lines before it. For contents "a" and "b"
  // three lines are stored, and content is 2.
  const int content = count - 1;
  if (MakeCheckCode(lines.first(static_cast<std::size_t>(content))) !=
      lines[static_cast<std::size_t>(content)]) {
    return std::string(txt::kBadData);
  }
  count = content;
  return std::string(txt::kSuccess);
}

}  // namespace wf
