// PlainStatus: DRIVANO's status as plain lines, for runs without a terminal.
//
// When standard input or output is not a terminal (a script, a pipe, a CI job) there
// is no screen to draw and nobody to press a key. Each status message becomes one
// line, the run's parameters one line, and the progress a line at most every five
// seconds of the clock; nothing pauses or waits, so a scripted run never hangs. The
// lines are UTF-8 (the CP437 texts converted), on standard error by default, so
// that standard output keeps only the program's own results and messages.
#pragma once

#include <cstdint>
#include <cstdio>

#include "drivano/status/status_display.h"
#include "platform/clock.h"

namespace drivano {

class PlainStatus : public StatusDisplay {
public:
    explicit PlainStatus(platform::Clock& clock, std::FILE* out = stderr) : clock_(clock), out_(out) {}

    void choose_colour_scheme() override {}
    void draw_title_screen() override {}
    void show_status(StatusEvent event, const StatusContext& context) override;
    void restore_text_screen() override { std::fflush(out_); }
    void reset_shown_seconds() override {}

    // Never reports Esc: there is no keyboard.
    bool update_progress(double percentage) override;
    std::int64_t now_ticks() override { return clock_.ticks(); }
    std::int64_t run_clock_start() const override { return run_clock_start_; }
    void set_run_clock_start(std::int64_t ticks) override { run_clock_start_ = ticks; }

    std::int64_t run_clock_end() const { return run_clock_end_; }

    // Ticks between two progress lines: five seconds.
    static constexpr std::int32_t progress_interval_ticks = 91;

private:
    void put_line(const std::string& cp437_text);

    platform::Clock& clock_;
    std::FILE* out_;
    std::int64_t run_clock_start_ = 0;
    std::int64_t run_clock_end_ = 0;
    std::int64_t next_progress_line_ = 0;
};

}  // namespace drivano
