// The generators' long loops are pure, but the window showing their status box must
// stay responsive: they call the caller's keep-alive every keep_alive_interval
// steps, and the caller lets the window handle its events there.
#pragma once

#include <functional>

namespace generate {

using KeepAlive = std::function<void()>;

inline constexpr int keep_alive_interval = 4096;

// Counts steps and calls `keep_alive` (when set) once every keep_alive_interval.
class KeepAliveCounter {
public:
    explicit KeepAliveCounter(const KeepAlive& keep_alive) : keep_alive_(keep_alive) {}
    void step() {
        if (++steps_ == keep_alive_interval) {
            steps_ = 0;
            if (keep_alive_) keep_alive_();
        }
    }

private:
    const KeepAlive& keep_alive_;
    int steps_ = 0;
};

}  // namespace generate
