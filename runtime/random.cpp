// The runtime's generator: Knuth's MMIX linear congruential generator (modulus 2^64),
// whose draws are the state's top 31 bits, as its low bits repeat with short periods.
#include "runtime/random.h"

#include <cstdint>

namespace runtime {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005u;
constexpr std::uint64_t kIncrement = 1442695040888963407u;

// Set by srand; its callers seed before their first draw, so nothing relies on this starting value.
std::uint64_t state = 1;

}  // namespace

std::time_t time(std::time_t* timer) { return std::time(timer); }

void srand(unsigned seed) { state = seed; }

long _lrand()
{
    state = state * kMultiplier + kIncrement;
    return static_cast<long>(state >> 33);
}

}  // namespace runtime
