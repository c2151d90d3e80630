/*
 * Builds the wording of the status display from events, run parameters and tick counts, without
 * printing or keeping state. Ticks become seconds, seconds are split into hours, minutes and
 * seconds, and the split is formatted, so each time in a message obeys the same limit.
 */
#include "drivano/status/status_text.h"

#include <cmath>

#include "common/format.h"
#include "platform/clock.h"

namespace drivano {

using common::format_text;

namespace {

// 32767:59:59: the hours of a time text are 16-bit counts, and a run keeps no more
// elapsed time than this (longest_elapsed_ticks). Longer times, such as a resumed
// run that began at that limit or an estimate of the remaining time, show as this.
constexpr double longest_time_shown = 32767 * 3600.0 + 59 * 60 + 59;

}  // namespace

SplitTime split_seconds(double e) {
    // NaN passes both limit tests below, and converting it to an integer is undefined. The limits
    // do the same service for infinities.
    if (std::isnan(e)) e = 0.0;
    if (e > longest_time_shown) e = longest_time_shown;
    if (e < -longest_time_shown) e = -longest_time_shown;
    SplitTime t;
    // Whole hours are taken out first, then whole minutes from what is left: 3725.9 gives 1, 2 and
    // 5, shown as 01:02:05. A negative time gives parts that are negative or zero.
    const double h = std::trunc(e / 3600.0);
    const double n = std::trunc((e - 3600.0 * h) / 60.0);
    const double s = std::trunc(e - 3600.0 * h - 60.0 * n);
    t.hours = static_cast<std::int64_t>(h);
    t.minutes = static_cast<int>(n);
    t.seconds = static_cast<int>(s);
    return t;
}

std::string clock_time_text(const SplitTime& t) {
    return format_text("%02lld:%02d:%02d", static_cast<long long>(t.hours), t.minutes, t.seconds);
}

std::string clock_time_text(double seconds) { return clock_time_text(split_seconds(seconds)); }

double ticks_to_seconds(std::int64_t ticks) { return ticks / platform::ticks_per_second; }

// Rounds up only from a fraction of about 0.7: 49.6 shows as 49, 49.8 as 50.
int shown_percentage(double x) { return static_cast<int>(std::trunc(x + 0.3)); }

std::optional<std::string> status_message(StatusEvent event, const StatusContext& context,
                                          std::int64_t computation_ticks) {
    const RunSpec& run = context.run;
    switch (event) {
        case StatusEvent::frame:
        case StatusEvent::parameters:
            return std::nullopt;
        case StatusEvent::reading_data:
            return std::string("\xAF Reading Data File...");
        case StatusEvent::working:
            return std::string("\xAF Working...");
        case StatusEvent::computation_time:
            // The space after \xAF also ends the hex escape; without it the C of "Computation"
            // would be read as another hex digit.
            return "\xAF Computation Time: " + clock_time_text(ticks_to_seconds(computation_ticks));
        case StatusEvent::saving_results:
            return "\xAF Saving Results (" + run.divergence_file_name() + ", " + run.correlation_file_name() + ")...";
        case StatusEvent::reading_continuation:
            return "\xAF Reading Continutation File (" + run.continuation_file_name() + ")...";
        case StatusEvent::saving_continuation:
            return "\xAF Saving Continutation File (" + run.continuation_file_name() + ")...";
        case StatusEvent::reading_batch:
            return format_text("\xAF Reading Batch File (%s.BAT)...", context.batch_root.c_str());
        case StatusEvent::done:
            return std::string("\xAF Done.  Press <Esc>.");
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return std::nullopt;
}

std::string parameters_line(const RunSpec& run) {
    // The arguments must keep the order and types of the format. A file name returned by value
    // lives until the call ends, so its c_str() stays valid.
    return format_text("Data File %s, Series %d of %d, # Points %d, Embed. Dim. %d, Recon. Delay %d, "
                  "Mean Per. %d, Total Divergence Time %d",
                  run.data_file_name().c_str(), run.tsN, run.nTS, run.N, run.m, run.J, run.mp, run.divergeT);
}

}  // namespace drivano
