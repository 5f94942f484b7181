// Skipping random numbers leaves the generator where drawing them would.
#include "display/random_skip.h"

#include <gtest/gtest.h>

#include "display/draw.h"

namespace {

TEST(SkipRandom, LeavesTheStateOfThatManyDraws) {
    for (const std::uint32_t start : {0x050000u, 0x1234ABu, 0xFFFFFFu}) {
        for (const std::uint32_t n : {0u, 1u, 2u, 3u, 4000u, 65537u}) {
            setRandomState(start);
            for (std::uint32_t i = 0; i < n; ++i) rnd();
            const std::uint32_t drawn = randomState();
            setRandomState(start);
            skipRandom(n);
            EXPECT_EQ(randomState(), drawn) << "from " << start << ", " << n << " numbers";
        }
    }
}

}  // namespace
