#include "drivano/engine/internal/correlation_bin.h"

#include <cmath>

#include "drivano/engine/divergence_state.h"

namespace drivano {

namespace {

constexpr double bins_per_log_unit = 12.5;  // per unit of ln d^2 (25 per unit of ln d)
constexpr double bin_offset = 300.0;        // bin 300 begins at distance 1
constexpr int last_bin = correlation_bin_count - 1;

}  // namespace

int correlation_bin(double squared_distance) {
    double position = std::log(squared_distance) * bins_per_log_unit + bin_offset;
    // Clamped before the conversion: ln may be -inf (d2 = 0) or +inf, and converting a
    // double outside the int range is undefined. NaN goes to bin 0 with the small ones.
    if (!(position >= 0.0)) position = 0.0;
    if (position > last_bin) position = last_bin;
    return static_cast<int>(position);  // truncation toward zero
}

}  // namespace drivano
