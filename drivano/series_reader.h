// Reads the chosen series of a run from its data file: exactly N rows of nTS
// white-space-separated numbers, column tsN of each row.
#pragma once

#include <string>
#include <vector>

#include "drivano/engine/run_spec.h"

namespace drivano {

// Fills `series` (already N long). Returns an empty text on success, else the
// fatal message: the file cannot be opened, a token is longer than the format
// allows, or the file ends before N * nTS numbers.
std::string read_series(const RunSpec& run, std::vector<double>& series);

}  // namespace drivano
