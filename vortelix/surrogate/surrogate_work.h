// The work array of the Fourier-based surrogate kinds (internal to surrogate/):
// 2P zero-filled doubles holding P complex values interleaved for fft_complex, P the
// smallest power of two not below N, and the loading of N real values into it with
// zeros after them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "vortelix/surrogate/surrogates.h"

namespace surrogate {

struct SurrogateWork {
    std::int32_t complex_points;
    std::vector<double> values;

    explicit SurrogateWork(int points)
        : complex_points(surrogate_transform_size(points)), values(2 * static_cast<std::size_t>(complex_points), 0.0) {}
    double& re(std::size_t k) { return values[2 * k]; }
    double& im(std::size_t k) { return values[2 * k + 1]; }
};

// X[i] = x[i] + 0i for the N values; the rest of the array is left as it is.
inline void load_complex(SurrogateWork& work, std::span<const double> x) {
    for (std::size_t i = 0; i < x.size(); ++i) {
        work.re(i) = x[i];
        work.im(i) = 0.0;
    }
}

}  // namespace surrogate
