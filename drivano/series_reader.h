// Reads the chosen series of a run from its data file: exactly N rows of nTS
// white-space-separated numbers, column tsN of each row.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "drivano/engine/run_spec.h"

namespace drivano {

// The largest magnitude of a value in the series. Every distance is a sum of m
// squared differences plus 1e-14: with values within +-1e100 each term is at most
// 4e200 and even 2^31 of them stay below 1e210, far from the largest double, so
// every distance, its logarithm (at most 484 in magnitude) and every divergence sum
// (fewer than 2^31 such terms) are finite, and so is every continuation file.
inline constexpr double largest_series_magnitude = 1e100;

// Fills `series` (N long) from the text of the run's data file. Fails with the
// fatal message when a token is longer than the format allows, the text ends
// before N * nTS numbers, or a value of the series is not finite or larger in
// magnitude than largest_series_magnitude: "VALUE TOO LARGE IN DATA FILE: H.DAT
// (ROW 101: 1e999, LIMIT 1e100)", rows counted from 1.
common::Result<void> parse_series(std::string_view text, const RunSpec& run, std::span<double> series);

// Reads the run's data file (found ignoring case) and parses it; fails with
// "ERROR OPENING DATA FILE: %s" when it cannot be read.
common::Result<void> read_series(const RunSpec& run, std::vector<double>& series);

}  // namespace drivano
