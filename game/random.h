// The random source of a game: the draws of questions, choices and revived words.
#pragma once

#include <cstdint>
#include <random>

namespace wf {

class RandomSource {
 public:
  // Seeds the source from the clock (once, when the program starts).
  void SeedFromClock();
  void Seed(std::uint32_t seed) { Engine_.seed(seed); }
  // A uniform integer in 0..n-1; n must be at least 1.
  int Next(int n);

 private:
  std::mt19937 Engine_;
};

}  // namespace wf
