// The spectrum view, "View ~S~pectrum": the magnitude or power spectrum of the
// series in use with its frequency resolution, mean period, mean and median
// frequency; the band shown widens and narrows by tenths of the Nyquist
// frequency, and both spectra can be saved to root.MAG and root.PWR. Showing the
// measures sets the file info's mean period.
//
// The spectrum is kept between visits and recomputed only when the shell's flags
// say (a new series or number of points) or the transform size has changed.
#pragma once

#include <cstdint>

#include "vortelix/shell/menu.h"
#include "vortelix/spectrum/spectrum.h"

namespace spectrum {

enum class SpectrumMode { magnitude, power };

// What the view keeps for the whole run; the stale and unsaved flags are the
// shell's (results.spectrum).
struct SpectrumFeature {
    shell::MenuTable menu;
    Spectrum spectrum;               // empty until the first computation
    std::int32_t previous_size = 0;  // S of the last computation
    double previous_nyquist = 0.0;   // f_N seen at the last visit, Hz
    double range = 0.0;              // f_max: the band [0, f_max] shown, Hz
    SpectrumMode mode = SpectrumMode::power;
};

// The view's sub-menu in its start states, its handlers acting on `feature`.
shell::MenuTable make_spectrum_menu(SpectrumFeature& feature);

// The handler of the main-menu item "View ~S~pectrum".
shell::Reaction view_spectrum(shell::Workbench& workbench, const shell::ChosenItem& main_item, SpectrumFeature& feature);

}  // namespace spectrum
