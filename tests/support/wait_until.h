// Polling with a time limit: the one way the end-to-end tests wait for a window,
// a screen or a file, so that nothing they wait for can block a test for ever.
#pragma once

#include <chrono>
#include <functional>

namespace test_support {

// Calls `done` every `interval` until it holds (true) or `limit` has passed (false).
// `done` is always called at least once.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit,
                std::chrono::milliseconds interval = std::chrono::milliseconds(50));

}  // namespace test_support
