// The magnitude and power spectrum of a series and the bin measures taken from it.
//
// The series' mean is removed, zeros pad it to the transform size S, and the
// forward real transform gives the packed half spectrum e. Then
//   M_k = sqrt(e_2k^2 + e_2k+1^2)   for k = 0 .. S/2 - 1   (the magnitudes)
//   P_k = M_k^2 / 2                                       (the powers)
// so a cosine of amplitude A at bin k0 has M_k0 = A and P_k0 = A^2/2. Entry 0
// holds the zero-frequency term (zero to rounding) together with the Nyquist term.
// Bin k stands for the frequency k rate/S.
//
// Pure: the caller turns the transform's progress into its progress box.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "vortelix/fft/fft.h"

namespace spectrum {

// The centroid and the median of one block (magnitudes or powers), in bins. Both
// are undefined when the block's total is not positive (an all-zero spectrum).
struct BinMeasures {
    std::optional<std::int32_t> mean_bin;
    std::optional<std::int32_t> median_bin;
};

struct Spectrum {
    // S values: magnitudes in [0, S/2), powers in [S/2, S).
    std::vector<double> values;
    // Largest M_k and P_k over k = 1 .. S/2 - 1 (entry 0 left out); -9.0e9 when
    // S/2 - 1 < 1 leaves no bin to look at.
    double maximum_magnitude = -9.0e9;
    double maximum_power = -9.0e9;
    BinMeasures magnitude_measures;
    BinMeasures power_measures;

    std::int32_t size() const { return static_cast<std::int32_t>(values.size()); }
    std::span<const double> magnitudes() const { return std::span(values).first(values.size() / 2); }
    std::span<const double> powers() const { return std::span(values).last(values.size() / 2); }
};

// The spectrum of `series` in a transform of `size` values (a power of two, at
// least the series' length, at least 2). The transform reports to `report`.
Spectrum compute_spectrum(std::span<const double> series, std::int32_t size,
                          const fft::ProgressReport& report = {});

// trunc(sum k v_k / sum v_k + 0.5), sums over the whole block.
std::optional<std::int32_t> mean_bin(std::span<const double> block);

// The first k at which the running sum v_0 + .. + v_k reaches half the total.
std::optional<std::int32_t> median_bin(std::span<const double> block);

}  // namespace spectrum
