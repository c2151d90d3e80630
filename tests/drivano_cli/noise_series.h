// A noisy one-column data file for the terminal tests: no structure for the
// neighbour search to exploit, so a long run stays long on any engine.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace drivano_cli_test {

inline std::string noise_series(int n, std::uint32_t seed) {
    std::string text;
    std::uint32_t state = seed;
    for (int i = 0; i < n; ++i) {
        state = state * 1664525u + 1013904223u;
        char line[32];
        std::snprintf(line, sizeof line, "%lf\n", (state >> 8) / 16777216.0);
        text += line;
    }
    return text;
}

}  // namespace drivano_cli_test
