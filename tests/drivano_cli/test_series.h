// One-column data files for the DRIVANO program tests, as the workbench writes them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace drivano_cli_test {

// Noise: no structure for the neighbour search to exploit, so a long run stays long
// on any engine.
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

// The x coordinate of the Henon map from (0.1, 0.1).
inline std::string henon_series(int n) {
    std::string text;
    double x = 0.1, y = 0.1;
    for (int i = 0; i < n; ++i) {
        const double next = 1.0 - 1.4 * x * x + y;
        y = 0.3 * x;
        x = next;
        char line[32];
        std::snprintf(line, sizeof line, "%lf\n", x);
        text += line;
    }
    return text;
}

}  // namespace drivano_cli_test
