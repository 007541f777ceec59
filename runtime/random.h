// The clock and pseudo-random functions of the platform's runtime library, as our own implementation.
// The generator is portable, so a seed gives the same sequence on every platform.
#pragma once

#include <ctime>

namespace runtime {

// The current calendar time in seconds; also stored through `timer` when it is not null.
std::time_t time(std::time_t* timer);

// Seeds the generator: the same seed gives the same sequence of draws.
void srand(unsigned seed);

// The generator's next draw, a non-negative 31-bit integer: it fits a 32-bit long (Windows, 32-bit ARM) as it
// fits a 64-bit one, so every platform draws the same numbers from a seed.
long _lrand();

}  // namespace runtime
