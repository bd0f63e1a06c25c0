#pragma once

#include <cstdint>

// Uniform random numbers for game logic (not for secrets). One generator for
// the process, safe to use from any thread.
namespace base {

// Uniform in [0, upperBound); 0 when upperBound is 0.
uint32_t randomUniform(uint32_t upperBound);

// Uniform in [0, 1).
double randomDouble();

// Restarts the generator from `seed`, so a test sees a fixed sequence.
void seedRandom(uint64_t seed);

} // namespace base
