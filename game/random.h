// The program's one random source.
#pragma once

#include <cstdint>

namespace wf {

// Seeds the source from the clock (once, at the main form's creation).
void Randomize();
void SetRandomSeed(std::uint32_t seed);
// A uniform integer in 0..n-1; n must be at least 1.
int Random(int n);

}  // namespace wf
