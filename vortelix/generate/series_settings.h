// The settings every generator asks first: the number of points, for some the
// number of initial points to discard, and for some the sampling rate.
//
// Nothing is stored here: the answers come back, and the generator commits them
// (points, discard count, rate) only once its file has been written, so a run
// that fails leaves every setting as it was.
#pragma once

#include <cstdint>
#include <optional>

#include "vortelix/generate/generator_state.h"

namespace shell {
struct Workbench;
}

namespace generate {

// How many of the common settings a generator asks, in this order.
enum class SettingsAsked : std::uint8_t {
    points,         // the number of points only
    discard_count,  // points and discard count
    sampling_rate,  // points, discard count and rate
};

inline constexpr std::int32_t max_generated_points = 10000000;
inline constexpr std::int16_t max_discarded_points = 16384;

struct SeriesSettings {
    std::int32_t points = 1000;
    std::int16_t discard_count = 0;  // as entered (the state's when not asked)
    double sampling_rate = 1.0;      // as entered (the file info's when not asked)
};

// Asks, proposing the current values of the file info and the generator state:
//   "Enter number of data points (2-10000000):"  2 .. 10^7, else 1000 with a message;
//   "Enter number of initial points to discard:" (discard_count, sampling_rate) at
//                                                most 16384, no lower bound;
//   "Enter sampling rate (Hz):"                  (sampling_rate) above 0, else 1 Hz.
// A rate that is infinite, or whose interval is, is refused like 0. Nothing after
// Esc at any of them: the generator then ends without writing or changing anything.
std::optional<SeriesSettings> prompt_series_settings(shell::Workbench& workbench, const GeneratorState& state,
                                                     SettingsAsked asked);

}  // namespace generate
