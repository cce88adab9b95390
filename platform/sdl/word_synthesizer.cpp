#include "platform/sdl/word_synthesizer.h"

#include <flite.h>

#include <algorithm>
#include <cstdlib>
#include <string>

// The voice: cmu_us_slt, a clustergen (statistical parametric) US English voice at 16 kHz.
// Of the US English voices libflite ships it reads single words most clearly: kal is a diphone
// voice at 8 kHz (telephone bandwidth, no energy above 4 kHz, so "s", "th" and "f" blur), kal16
// the same diphones at 16 kHz and about half as loud, awb speaks with a Scottish accent, and rms
// (US male) is close but slower and quieter. Measured over twenty test words: slt about 12 ms
// of CPU per word and twice the loudness of kal16, with no clipping.
extern "C" cst_voice* register_cmu_us_slt(const char* voxdir);

namespace wf {
namespace {

// Samples quieter than this (about -50 dB) count as silence at the ends of a word.
constexpr int kSilenceLevel = 100;
// Kept before the first and after the last audible sample, so that the word starts and ends
// softly.
constexpr int kMarginMilliseconds = 5;

cst_voice* Voice() {
  static cst_voice* const voice = [] {
    flite_init();
    return register_cmu_us_slt(nullptr);
  }();
  return voice;
}

bool Audible(std::int16_t sample) {
  return std::abs(static_cast<int>(sample)) >= kSilenceLevel;
}

}  // namespace

std::string SpeakableText(std::string_view cp932_word) {
  std::string text;
  for (char c : cp932_word) {
    const bool printable = c >= 0x20 && c <= 0x7E;
    text.push_back(printable ? c : ' ');
  }
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, std::min(last + 1 - first, kMaxSpokenLength));
}

SpokenWave SynthesizeWord(std::string_view speakable_text) {
  SpokenWave spoken;
  cst_voice* voice = Voice();
  if (voice == nullptr || speakable_text.empty()) return spoken;
  const std::string text(speakable_text);
  cst_wave* wave = flite_text_to_wave(text.c_str(), voice);
  if (wave == nullptr) return spoken;
  const std::int16_t* begin = wave->samples;
  const std::int16_t* end = begin + (wave->num_channels == 1 ? wave->num_samples : 0);
  const std::int16_t* first = std::find_if(begin, end, Audible);
  const std::int16_t* last =
      std::find_if(std::reverse_iterator(end), std::reverse_iterator(first), Audible).base();
  if (first != last) {
    const std::ptrdiff_t margin = wave->sample_rate * kMarginMilliseconds / 1000;
    first = begin + std::max<std::ptrdiff_t>(0, (first - begin) - margin);
    last = end - std::max<std::ptrdiff_t>(0, (end - last) - margin);
    spoken.SampleRate = wave->sample_rate;
    spoken.Samples.assign(first, last);
  }
  delete_wave(wave);
  return spoken;
}

}  // namespace wf
