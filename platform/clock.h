// Clock: ticks at 18.2 per second since the program started, and delays.
//
// The tick rate is part of the file formats (elapsed ticks are stored in DRIVANO's
// continuation file), so it is fixed here rather than taken from the system.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

inline constexpr double ticks_per_second = 18.2;

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int32_t ticks() = 0;       // whole ticks since start
    virtual void delay_ms(int milliseconds) = 0;
    // Waits `milliseconds`, or less once `done` says true: true when it ended
    // early. `done` is asked before the wait; a clock that can look during the
    // wait (the window's) asks every few milliseconds too, the others wait whole.
    virtual bool delay_ms_or_until(int milliseconds, const std::function<bool()>& done) {
        if (done()) return true;
        delay_ms(milliseconds);
        return false;
    }
};

// The real clock: a monotonic clock, so changes of the wall time never show.
class SystemClock final : public Clock {
public:
    SystemClock();
    std::int32_t ticks() override;
    void delay_ms(int milliseconds) override;
};

// A clock for tests: time moves only when the test (or a delay) moves it.
class FakeClock final : public Clock {
public:
    std::int32_t ticks() override { return ticks_; }
    void delay_ms(int milliseconds) override { advance_ms(milliseconds); }
    void advance_ms(double milliseconds) {
        milliseconds_ += milliseconds;
        ticks_ = static_cast<std::int32_t>(milliseconds_ / 1000.0 * ticks_per_second);
    }
    void set_ticks(std::int32_t ticks) {
        ticks_ = ticks;
        milliseconds_ = ticks / ticks_per_second * 1000.0;
    }

private:
    double milliseconds_ = 0.0;
    std::int32_t ticks_ = 0;
};

// A FakeClock that also writes every delay to a log ("delay 10"), for tests; the log
// may be shared with a RecordingSpeaker (speaker.h), so that a click's tone, its
// length and the pause after it show in their order.
class RecordingClock final : public Clock {
public:
    explicit RecordingClock(std::vector<std::string>& log) : log_(log) {}
    std::int32_t ticks() override { return time_.ticks(); }
    void delay_ms(int milliseconds) override {
        log_.push_back("delay " + std::to_string(milliseconds));
        time_.delay_ms(milliseconds);
        if (on_delay) on_delay();
    }
    FakeClock& time() { return time_; }

    // Runs after each wait, e.g. to look at the screen at that moment.
    std::function<void()> on_delay;

private:
    std::vector<std::string>& log_;
    FakeClock time_;
};

}  // namespace platform
