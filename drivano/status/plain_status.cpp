/*
 * Writes status messages and timed progress as flushed lines on one stream. The progress value
 * also drives the run clock: below 0 starts it, above 100 stops it, and the computation time is
 * the difference, so both calls must come before that message is shown.
 */
#include "drivano/status/plain_status.h"

#include "drivano/status/status_text.h"
#include "platform/console/cp437.h"

namespace drivano {

void PlainStatus::put_line(const std::string& cp437_text) {
    const std::string text = platform::cp437_to_utf8(cp437_text);
    std::fprintf(out_, "%s\n", text.c_str());
    std::fflush(out_);
}

void PlainStatus::show_status(StatusEvent event, const StatusContext& context) {
    if (event == StatusEvent::parameters) {
        put_line(parameters_line(context.run));
    } else if (auto message = status_message(event, context, run_clock_end_ - run_clock_start_)) {
        put_line(*message);
    }
}

bool PlainStatus::update_progress(double x) {
    const std::int64_t now = clock_.ticks();
    if (x < 0.0) {
        run_clock_start_ = now;
        next_progress_line_ = now + progress_interval_ticks;
        return false;
    }
    if (x > 100.0) {
        run_clock_end_ = now;
        return false;
    }
    if (now < next_progress_line_) return false;
    // Counted from now, so lines missed during a long gap are not made up.
    next_progress_line_ = now + progress_interval_ticks;

    const double elapsed = ticks_to_seconds(now - run_clock_start_);
    const int percent = shown_percentage(x);
    std::string line = "Elapsed Time: " + clock_time_text(elapsed) + " (" + std::to_string(percent) + "%), ";
    // Remaining time assumes a steady pace: 10 seconds at 25% gives 10 * 75 / 25 = 30. Near 0 the
    // quotient would be huge.
    if (x > 0.5) {
        line += "Remaining Time: " + clock_time_text(elapsed * (100.0 - x) / x) + " (" +
                std::to_string(100 - percent) + "%)";
    } else {
        line += "Remaining Time: --:--:-- (100%)";
    }
    put_line(line);
    return false;
}

}  // namespace drivano
