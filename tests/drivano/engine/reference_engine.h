// A brute-force divergence and correlation-sum computation for the tests, written
// directly from the description of the algorithm and sharing no code with the
// engine: the eligible candidates are listed and sorted into visiting order, and
// the delay vectors are built explicitly.
#pragma once

#include <vector>

namespace reference {

struct Parameters {
    int N = 0;
    int m = 1;
    int J = 1;
    int mp = 0;
    int divergeT = 0;
};

struct Result {
    std::vector<double> correlation_counts;  // 600 raw pair counts per bin
    std::vector<double> divergence_sums;     // divergeT + 1 sums of ln(distance)
    std::vector<int> divergence_counts;      // divergeT + 1 terms per step
    std::vector<int> neighbour_flags;        // nref
    int processed_count = 0;                 // reference points processed
    int iterations = 0;                      // reference indices visited (flagged or not)
};

// The bin of a squared distance: trunc(ln(d2) * 12.5 + 300), limited to 0 .. 599.
int bin_of(double squared_distance);

// The uninterrupted loop over the series x (N values).
Result run(const std::vector<double>& x, const Parameters& parameters);

// Cumulative, normalised, logarithmic correlation sums and mean divergences, in
// place. False (nothing changed) when no pair was counted.
bool finish(Result& result);

}  // namespace reference
