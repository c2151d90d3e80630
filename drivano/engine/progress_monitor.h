// What the engine needs of the status screen: progress reports that poll for Esc,
// and the run clock, which a resumed run sets back by the time already spent.
#pragma once

#include <cstdint>

namespace drivano {

class ProgressMonitor {
public:
    virtual ~ProgressMonitor() = default;

    // Polls the keyboard and updates the progress display; true when Esc was
    // pressed. A negative percentage opens the display and starts the run clock;
    // a percentage above 100 closes it and stops the run clock.
    virtual bool update_progress(double percentage) = 0;

    // Clock ticks in 64 bits: a resumed run's clock starts before the program did,
    // by as many ticks as the continuation file holds.
    virtual std::int64_t now_ticks() = 0;
    virtual std::int64_t run_clock_start() const = 0;
    virtual void set_run_clock_start(std::int64_t ticks) = 0;
};

}  // namespace drivano
