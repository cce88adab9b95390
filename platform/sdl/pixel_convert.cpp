#include "platform/sdl/pixel_convert.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define WF_HAVE_X86 1
#endif

namespace wf {
namespace {

void ConvertScalar(const std::uint8_t* source, std::uint32_t* target, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i, source += 3) {
    target[i] = source[0] | (source[1] << 8) | (static_cast<std::uint32_t>(source[2]) << 16);
  }
}

#ifdef WF_HAVE_X86
// Four pixels per step: 12 source bytes shuffled into 16 target bytes.
__attribute__((target("ssse3"))) void ConvertSsse3(const std::uint8_t* source,
                                                   std::uint32_t* target, std::size_t count) {
  const __m128i shuffle = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  std::size_t i = 0;
  // Each load reads 16 bytes but uses 12, so stop while 4 more source bytes remain readable.
  for (; i + 6 <= count; i += 4) {
    const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i * 3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_shuffle_epi8(in, shuffle));
  }
  ConvertScalar(source + i * 3, target + i, count - i);
}
#endif

}  // namespace

void ConvertBgr24ToXrgb32(const std::uint8_t* source, std::uint32_t* target, std::size_t count) {
#ifdef WF_HAVE_X86
  static const bool has_ssse3 = __builtin_cpu_supports("ssse3");
  if (has_ssse3) {
    ConvertSsse3(source, target, count);
    return;
  }
#endif
  ConvertScalar(source, target, count);
}

}  // namespace wf
