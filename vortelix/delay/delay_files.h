// The delay-estimate results as files (root.AC, root.AVD, root.MI, root.SMW), one
// line per delay k standing for k dt:
//   root.AC   a_k / a_0 for k = 0 .. L - 1 (so the first line is 1.000000), or 0
//             throughout for a series without variation, whose a_0 is 0;
//   root.AVD  D(k) for k = 0 .. L - 1;
//   root.MI   k dt (seconds) and I(k) (nats), a tab between, for k = 0 .. L - 1;
//   root.SMW  the critical window width 2 sw and the delay sw / (m - 1) that
//             spreads half of it over a delay vector, in seconds and sampling
//             intervals ("undefined" where sw or m < 2 leaves none).
#pragma once

#include <string>
#include <vector>

#include "vortelix/delay/delay_feature.h"
#include "vortelix/shell/file_info.h"
#include "vortelix/shell/result_files.h"

namespace delay {

std::vector<shell::ResultFile> delay_result_files(const DelayEstimateFeature& feature,
                                                     const shell::FileInfo& info);

}  // namespace delay
