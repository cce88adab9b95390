#include "game/random.h"

#include <chrono>
#include <random>

namespace wf {
namespace {
std::mt19937& Source() {
  static std::mt19937 source;
  return source;
}
}  // namespace

void Randomize() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  Source().seed(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

void SetRandomSeed(std::uint32_t seed) {
  Source().seed(seed);
}

int Random(int n) {
  std::uniform_int_distribution<int> distribution(0, n - 1);
  return distribution(Source());
}

}  // namespace wf
