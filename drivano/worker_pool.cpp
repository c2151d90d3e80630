#include "drivano/worker_pool.h"

#include <thread>

namespace drivano {

WorkerPool& WorkerPool::shared() {
    static WorkerPool& pool = *new WorkerPool;  // never destroyed, see the header
    return pool;
}

void WorkerPool::run(unsigned count, std::function<void()> job) {
    job_mutex_.lock();
    for (; started_ < count; ++started_) std::thread([this, seen = epoch_.load()] { serve(seen); }).detach();
    // Everything a worker reads is in place before the tickets are issued.
    job_ = std::move(job);
    running_.store(count);
    const std::uint64_t epoch = epoch_.load() + 1;
    tickets_.store((epoch << 32) | count);
    epoch_.store(epoch);
    epoch_.notify_all();
}

void WorkerPool::wait() {
    for (unsigned left = running_.load(); left != 0; left = running_.load()) running_.wait(left);
    job_ = nullptr;
    job_mutex_.unlock();
}

void WorkerPool::serve(std::uint64_t seen) {
    for (;;) {
        epoch_.wait(seen);
        seen = epoch_.load();
        // One ticket per worker and job; a ticket of an older job cannot be taken.
        std::uint64_t tickets = tickets_.load();
        while ((tickets >> 32) == (seen & 0xFFFFFFFFu) && (tickets & 0xFFFFFFFFu) != 0) {
            if (tickets_.compare_exchange_weak(tickets, tickets - 1)) {
                job_();
                if (running_.fetch_sub(1) == 1) running_.notify_all();
                break;
            }
        }
    }
}

}  // namespace drivano
