#include "vortelix/delay/mutual_information.h"

#include <algorithm>
#include <cmath>

namespace delay {
namespace {

// The bin of every value: trunc((x - low) / (high - low) bins), the largest value
// in the top bin. A series without spread lies in bin 0.
std::vector<std::uint16_t> value_bins(std::span<const double> x, int bins) {
    std::vector<std::uint16_t> index(x.size(), 0);
    if (x.empty()) return index;
    const auto [low, high] = std::minmax_element(x.begin(), x.end());
    const double spread = *high - *low;
    if (!(spread > 0)) return index;
    const double scale = bins / spread;
    for (std::size_t t = 0; t < x.size(); ++t) {
        const int b = static_cast<int>((x[t] - *low) * scale);
        index[t] = static_cast<std::uint16_t>(std::clamp(b, 0, bins - 1));
    }
    return index;
}

// sum c ln c over the counts (0 ln 0 = 0).
double sum_c_ln_c(const std::vector<std::int64_t>& counts) {
    double sum = 0;
    for (std::int64_t c : counts) {
        if (c > 0) sum += static_cast<double>(c) * std::log(static_cast<double>(c));
    }
    return sum;
}

}  // namespace

std::vector<double> mutual_information(std::span<const double> x, std::int32_t delays, int bins,
                                       const fft::ProgressReport& report) {
    std::vector<double> curve(std::max<std::int32_t>(delays, 0), 0.0);
    bins = std::max(bins, 1);
    const std::vector<std::uint16_t> bin = value_bins(x, bins);
    const auto n = static_cast<std::int64_t>(x.size());
    std::vector<std::int64_t> joint(static_cast<std::size_t>(bins) * bins), first(bins), second(bins);

    for (std::int32_t tau = 0; tau < static_cast<std::int32_t>(curve.size()); ++tau) {
        if (report) report(static_cast<double>(100 * static_cast<std::int64_t>(tau) / delays));
        const std::int64_t pairs = n - tau;
        if (pairs <= 0) break;  // the rest have no pairs and stay 0
        std::fill(joint.begin(), joint.end(), 0);
        std::fill(first.begin(), first.end(), 0);
        std::fill(second.begin(), second.end(), 0);
        for (std::int64_t t = 0; t < pairs; ++t) {
            const int i = bin[t], j = bin[t + tau];
            ++joint[static_cast<std::size_t>(i) * bins + j];
            ++first[i];
            ++second[j];
        }
        // With counts c and P pairs, sum p ln(p / (p_i p_j)) is
        // (sum c_ij ln c_ij - sum c_i ln c_i - sum c_j ln c_j) / P + ln P.
        const double p = static_cast<double>(pairs);
        const double value = (sum_c_ln_c(joint) - sum_c_ln_c(first) - sum_c_ln_c(second)) / p + std::log(p);
        curve[tau] = std::max(value, 0.0);  // never below 0 but for rounding
    }
    return curve;
}

std::optional<std::int32_t> first_minimum(std::span<const double> curve) {
    const auto n = static_cast<std::int32_t>(curve.size());
    for (std::int32_t tau = 1; tau + 1 < n; ++tau) {
        if (curve[tau] < curve[tau - 1] && curve[tau] <= curve[tau + 1]) return tau;
    }
    return std::nullopt;
}

}  // namespace delay
