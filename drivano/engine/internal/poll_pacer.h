// When the fast engines poll the progress display.
//
// The plain loop polls nine times per processed point; at the fast engine's speed
// that would be hundreds of thousands of polls a second, each a key check and a
// screen refresh. The fast engines instead look at the clock often (at every
// iteration and between blocks of a long search, or every few milliseconds while
// waiting) and poll only when a poll is due: at the first look, whenever the clock
// has moved on by a tick (18.2 times a second) and whenever the progress bar would
// gain a cell (so that no cell is skipped). Esc is thus seen within a tick.
#pragma once

#include <cmath>
#include <cstdint>

#include "drivano/engine/internal/point_search.h"
#include "drivano/engine/progress_monitor.h"

namespace drivano {

class PollPacer {
public:
    explicit PollPacer(ProgressMonitor& progress) : progress_(progress) {}

    // Polls when due; true when the poll reported Esc.
    bool poll_if_due(double percentage) {
        const std::int64_t now = progress_.now_ticks();
        const int cell = bar_cell(percentage);
        if (polled_ && now == last_tick_ && cell == last_cell_) return false;
        polled_ = true;
        last_tick_ = now;
        last_cell_ = cell;
        return progress_.update_progress(percentage);
    }

private:
    // The cell the display draws for a percentage: trunc((p + 2) / 3).
    static int bar_cell(double percentage) { return static_cast<int>(std::trunc((percentage + 2.0) / 3.0)); }

    ProgressMonitor& progress_;
    bool polled_ = false;
    std::int64_t last_tick_ = 0;
    int last_cell_ = 0;
};

// Looks at the clock between blocks of a long search (every few hundred
// microseconds of work), so that even a point with a very long delay vector lets
// the display poll many times a second. Esc found there sets `stopped`; the search
// goes on, as a poll inside the passes of the plain loop lets the point finish.
class PacedSearchCheck final : public SearchCheck {
public:
    static constexpr std::int64_t terms_between_clock_looks = std::int64_t{1} << 18;

    PacedSearchCheck(PollPacer& pacer, double percentage, bool& stopped)
        : pacer_(pacer), percentage_(percentage), stopped_(stopped) {}

    bool keep_searching(std::int64_t work) override {
        work_ += work;
        if (work_ < terms_between_clock_looks) return true;
        work_ = 0;
        if (pacer_.poll_if_due(percentage_)) stopped_ = true;
        return true;
    }

private:
    PollPacer& pacer_;
    const double percentage_;
    bool& stopped_;
    std::int64_t work_ = 0;
};

}  // namespace drivano
