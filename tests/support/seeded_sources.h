// Random sources started from a known seed, so that a test can draw the same
// sequence twice (once through the code, once to build what it expects).
#pragma once

#include <cstdint>

#include "vortelix/randomness/random_sources.h"

namespace test_support {

inline randomness::RandomSources seeded_sources(std::uint16_t seed) {
    randomness::RandomSources sources;
    sources.seed(seed);
    return sources;
}

}  // namespace test_support
