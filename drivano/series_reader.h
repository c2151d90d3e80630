// Reads the chosen series of a run from its data file: exactly N rows of nTS
// white-space-separated numbers, column tsN of each row.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "drivano/engine/run_spec.h"

namespace drivano {

// Fills `series` (N long) from the text of the run's data file. Fails with the
// fatal message when a token is longer than the format allows or the text ends
// before N * nTS numbers.
common::Result<void> parse_series(std::string_view text, const RunSpec& run, std::span<double> series);

// Reads the run's data file (found ignoring case) and parses it; fails with
// "ERROR OPENING DATA FILE: %s" when it cannot be read.
common::Result<void> read_series(const RunSpec& run, std::vector<double>& series);

}  // namespace drivano
