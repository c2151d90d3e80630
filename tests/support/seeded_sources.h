// Random sources started from a known seed, so that a test can draw the same
// sequence twice (once through the code, once to build what it expects).
#pragma once

#include <cstdint>

#include "vortelix/shell/random_sources.h"

namespace test_support {

inline shell::RandomSources seeded_sources(std::uint16_t seed) {
    shell::RandomSources sources;
    sources.seed(seed);
    return sources;
}

}  // namespace test_support
