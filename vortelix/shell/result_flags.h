// The state of the cached spectrum and delay-estimate results that the shell holds
// for those features: whether they must be recomputed and whether they are saved,
// and the delay view's range, which a new sampling rate rescales.
//
// The shell sets the flags whenever the series or a parameter they depend on
// changes (a load, the points in use, the embedding dimension, the analysis time);
// the spectrum and delay features read and clear them. Everything starts set, so
// the first visit of each view computes.
#pragma once

namespace shell {

struct SpectrumResultState {
    bool stale = true;    // recompute on the next visit
    bool unsaved = true;  // not saved since computed; enables Save Spectra
};

struct DelayEstimateResultState {
    bool autocorrelation_stale = true;    // recompute the autocorrelation and sw
    bool displacement_stale = true;       // recompute the average displacement
    bool displacement_incomplete = true;  // the last curve stopped before L - 1
    bool unsaved = true;                  // not saved since computed
    double maximum_range = 0.0;           // T_max, seconds
    double range = 0.0;                   // T, right end of the delays shown, seconds
};

struct ResultState {
    SpectrumResultState spectrum;
    DelayEstimateResultState delay;
};

// The average displacement is always recomputed in full: stale and incomplete.
inline void mark_displacement_for_recomputation(DelayEstimateResultState& delay) {
    delay.displacement_stale = true;
    delay.displacement_incomplete = true;
}

// Everything that depends on the series or on the points in use.
inline void mark_all_results_stale(ResultState& results) {
    results.spectrum.stale = true;
    results.spectrum.unsaved = true;
    results.delay.autocorrelation_stale = true;
    mark_displacement_for_recomputation(results.delay);
    results.delay.unsaved = true;
}

}  // namespace shell
