/*
 * Measures ticks from one start time shared by every SystemClock, so readings from different
 * instances can be compared.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
const std::chrono::steady_clock::time_point program_start = std::chrono::steady_clock::now();
}

SystemClock::SystemClock() = default;

std::int32_t SystemClock::ticks() {
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - program_start;
    // The cast drops the unfinished tick: one second gives 18, not 18.2.
    return static_cast<std::int32_t>(since.count() * ticks_per_second);
}

void SystemClock::delay_ms(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
