// The process-wide worker pool: every job runs on exactly the number of workers
// asked for, once each, whether the pool has to grow for it or has threads to
// spare, and wait() returns only after all of them have finished.
#include "drivano/engine/internal/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace drivano {
namespace {

TEST(WorkerPool, EachJobRunsOnExactlyTheWorkersAskedFor) {
    WorkerPool& pool = WorkerPool::shared();
    for (const unsigned count : {3u, 1u, 6u, 2u, 6u, 9u, 1u}) {
        std::atomic<unsigned> calls{0};
        std::atomic<unsigned> finished{0};
        pool.run(count, [&] {
            calls.fetch_add(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // overlap the workers
            finished.fetch_add(1);
        });
        pool.wait();
        EXPECT_EQ(calls.load(), count);
        EXPECT_EQ(finished.load(), count) << "wait() returned before every worker was done";
    }
}

TEST(WorkerPool, ManyShortJobsInARow) {
    WorkerPool& pool = WorkerPool::shared();
    for (int job = 0; job < 300; ++job) {
        const unsigned count = 1 + job % 5;
        std::atomic<unsigned> calls{0};
        pool.run(count, [&] { calls.fetch_add(1); });
        pool.wait();
        ASSERT_EQ(calls.load(), count) << "job " << job;
    }
}

}  // namespace
}  // namespace drivano
