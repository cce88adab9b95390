#include "game/random.h"

#include <chrono>

namespace wf {

void RandomSource::SeedFromClock() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  Engine_.seed(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

int RandomSource::Next(int n) {
  std::uniform_int_distribution<int> distribution(0, n - 1);
  return distribution(Engine_);
}

}  // namespace wf
