// Tests of the runtime's generator: a seed fixes the sequence, and every draw is a non-negative 31-bit integer.
#include "runtime/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<long> DrawsAfterSeeding(unsigned seed, int count)
{
    runtime::srand(seed);
    std::vector<long> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(runtime::_lrand());
    return draws;
}

TEST(RuntimeRandom, SeedingAgainRepeatsTheSequence)
{
    const std::vector<long> first = DrawsAfterSeeding(12345u, 100);
    EXPECT_EQ(first, DrawsAfterSeeding(12345u, 100));
}

TEST(RuntimeRandom, DifferentSeedsGiveDifferentSequences)
{
    EXPECT_NE(DrawsAfterSeeding(1u, 5), DrawsAfterSeeding(2u, 5));
    EXPECT_NE(DrawsAfterSeeding(0u, 5), DrawsAfterSeeding(0x80000000u, 5));
}

TEST(RuntimeRandom, DrawsAreNonNegativeAndBelowTwoToThe31)
{
    constexpr long long kLimit = 1LL << 31;
    for (unsigned seed : {0u, 1u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        long largest = 0;
        for (long draw : DrawsAfterSeeding(seed, 1000)) {
            EXPECT_GE(draw, 0);
            EXPECT_LT(draw, kLimit);
            largest = std::max(largest, draw);
        }
        // The draws use all 31 bits, not a narrower range such as 15 bits.
        EXPECT_GE(largest, kLimit / 2);
    }
}

TEST(RuntimeRandom, SeedOneStartsWithItsKnownDraws)
{
    // Taken once from this implementation, so that a change of algorithm shows up here.
    const std::vector<long> expected = {908834774, 1093944153, 1392341196, 822192870, 1708211034};
    EXPECT_EQ(expected, DrawsAfterSeeding(1u, 5));
}

}  // namespace
