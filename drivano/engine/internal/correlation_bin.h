// The histogram bin of a squared distance, as the plain loop computes it with a
// logarithm; the fast engine's lookups (bin_lookup.h) reproduce it for every double.
#pragma once

namespace drivano {

// trunc(ln(d2) * 12.5 + 300.0) clamped to 0 .. 599.
int correlation_bin(double squared_distance);

}  // namespace drivano
