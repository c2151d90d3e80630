// Local slopes of a trace: at every grid position the slope of the least-squares
// line through the 2m + 1 values centred on it (m = the half window), taken only
// where the trace holds values.
#pragma once

#include <span>

#include "vortelix/exponents/analysis_set.h"

namespace exponents {

// The positions first .. first + count - 1 of a trace that hold values.
//   Divergence: from position 0 up to the first missing_value (a shorter file is
//   padded with the marker at its end).
//   Correlation: the first unbroken run of non-zero values. DRIVANO writes 0 for a bin
//   whose correlation sum is undefined (and a defined ln C lies below -0.01, never at
//   0), and the reading fills the radii a file does not cover with 0 too.
struct ValueStretch {
    int first = 0;
    int count = 0;
};
ValueStretch value_stretch(AnalysisKind kind, std::span<const double> trace);

// Writes the local slopes of `trace` into `slopes` (same length), over its value
// stretch only; call its first position f and its length n. For j = f + m ..
// f + n - m - 1 the slope is fit_line over positions j - m .. j + m; the first m
// positions of the stretch repeat the slope at f + m and the last m the slope at
// f + n - 1 - m. Every other position, and all of them when n < 2m + 1, gets
// missing_value.
void compute_local_slopes(std::span<const double> trace, AnalysisKind kind, int half_window,
                          std::span<double> slopes);

}  // namespace exponents
