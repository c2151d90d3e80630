// Drawing of the spectrum view: the trace of the block shown, the range strip and
// the measures panel, which also sets the file info's mean period.
#pragma once

#include "vortelix/spectrum/frequency_measures.h"
#include "vortelix/spectrum/spectrum_feature.h"

namespace spectrum {

// The number of points traced for the band [0, f_max]:
// min(trunc(f_max/df + 2), trunc(f_N/df - 1)), never more than the block holds.
std::int32_t traced_points(double range, double resolution, double nyquist, std::int32_t block_size);

// Redraws the plot well with the trace of the block shown (0 on the bottom edge,
// the block's maximum on the top edge), then the range strip and the measures
// panel, which sets the mean period when it is finite. Returns the measures shown.
FrequencyMeasures plot_spectrum(shell::Workbench& workbench, const SpectrumFeature& feature);

}  // namespace spectrum
