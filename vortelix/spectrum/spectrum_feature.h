// The spectrum view, "View ~S~pectrum": the magnitude or power spectrum of the
// series in use with its frequency resolution, mean period, mean and median
// frequency; the band shown widens and narrows by tenths of the Nyquist
// frequency, and both spectra can be saved to root.MAG and root.PWR. Showing the
// measures sets the file info's mean period.
//
// The spectrum is kept between visits with the key of its inputs and recomputed
// only when the key differs: a new series or number of points in use (the series
// version) or another transform size.
#pragma once

#include <cstdint>
#include <optional>

#include "vortelix/shell/menu.h"
#include "vortelix/spectrum/spectrum.h"

namespace spectrum {

enum class SpectrumMode { magnitude, power };

// What the spectrum was computed from.
struct SpectrumKey {
    std::uint32_t series_version = 0;
    std::int32_t size = 0;  // S, the transform size
    bool operator==(const SpectrumKey&) const = default;
};

// What the view keeps for the whole run.
struct SpectrumFeature {
    shell::MenuTable menu;
    Spectrum spectrum;                         // empty until the first computation
    std::optional<SpectrumKey> computed_from;  // none until the first computation
    bool unsaved = true;                       // not saved since computed; enables Save Spectra
    double previous_nyquist = 0.0;             // f_N seen at the last visit, Hz
    double range = 0.0;              // f_max: the band [0, f_max] shown, Hz
    SpectrumMode mode = SpectrumMode::power;
};

// The key of the spectrum's inputs as they are now.
SpectrumKey spectrum_key(const shell::WorkbenchState& state);

// Whether entering the view computes the spectrum anew: nothing computed yet, or
// computed from other inputs.
bool spectrum_out_of_date(const SpectrumFeature& feature, const shell::WorkbenchState& state);

// The view's sub-menu in its start states, its handlers acting on `feature`.
shell::MenuTable make_spectrum_menu(SpectrumFeature& feature);

// The handler of the main-menu item "View ~S~pectrum".
shell::Reaction view_spectrum(shell::Workbench& workbench, const shell::ChosenItem& main_item, SpectrumFeature& feature);

}  // namespace spectrum
