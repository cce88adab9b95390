// English words to speech with Flite, one word at a time on the calling thread.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace wf {

// 16-bit signed mono samples in host byte order.
struct SpokenWave {
  int SampleRate = 0;
  std::vector<std::int16_t> Samples;
};

// The printable ASCII characters of a code page 932 word, other bytes read as spaces, at most
// kMaxSpokenLength characters, without leading or trailing spaces; empty when nothing remains.
inline constexpr std::size_t kMaxSpokenLength = 64;
std::string SpeakableText(std::string_view cp932_word);

// The word spoken by the voice, without the silence Flite puts before and after it. Empty
// when the text has nothing to say. Not thread-safe: one thread synthesises at a time.
SpokenWave SynthesizeWord(std::string_view speakable_text);

}  // namespace wf
