// A set of independent tasks spread over the calling thread and the process's
// worker pool, for the phases of the tree path.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "drivano/engine/internal/worker_pool.h"

namespace drivano {

// Runs task(k, worker) for every k of 0 .. count - 1 on up to `threads` threads:
// the calling thread is worker 0, the pool's threads are 1 .. threads - 1. Which
// worker runs which task is of no meaning. The calling thread calls between()
// after each task it ran (the display's polls), so tasks should be short.
template <typename Task, typename Between>
void run_tasks(unsigned threads, std::int64_t count, const Task& task, const Between& between) {
    std::atomic<std::int64_t> next{0};
    std::atomic<unsigned> next_worker{1};
    const auto helpers = static_cast<unsigned>(std::clamp<std::int64_t>(count - 1, 0, std::max(1u, threads) - 1));
    if (helpers > 0) {
        WorkerPool::shared().run(helpers, [&] {
            const unsigned worker = next_worker.fetch_add(1);
            for (std::int64_t k = next.fetch_add(1); k < count; k = next.fetch_add(1)) task(k, worker);
        });
    }
    for (std::int64_t k = next.fetch_add(1); k < count; k = next.fetch_add(1)) {
        task(k, 0u);
        between();
    }
    if (helpers > 0) WorkerPool::shared().wait();
}

}  // namespace drivano
