/*
 * Tests the condition before the clock, so even a zero limit gets one try; a sleep may overrun the
 * limit before the last try.
 */
#include "tests/support/wait_until.h"

#include <thread>

namespace test_support {

bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit,
                std::chrono::milliseconds interval) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(interval);
    }
}

}  // namespace test_support
