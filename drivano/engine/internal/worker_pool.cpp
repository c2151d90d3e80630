#include "drivano/engine/internal/worker_pool.h"

#include <chrono>
#include <thread>

namespace drivano {

namespace {

// A batch runs job after job with little in between: a worker that has just
// finished a job, and the caller of wait(), look for the next step for a while
// before they sleep, since a wake-up through the system costs tens of
// microseconds on a virtual machine (on the waking thread, for every sleeper).
// They yield while they look, so that they never keep a thread with real work
// off a core.
constexpr auto worker_linger = std::chrono::microseconds(500);
constexpr auto caller_linger = std::chrono::microseconds(200);

template <typename T>
void linger_then_wait(const std::atomic<T>& word, T old, std::chrono::microseconds linger) {
    const auto end = std::chrono::steady_clock::now() + linger;
    do {
        for (int k = 0; k < 64; ++k) {
            if (word.load() != old) return;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < end);
    word.wait(old);
}

}  // namespace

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
    for (unsigned left = running_.load(); left != 0; left = running_.load()) {
        linger_then_wait(running_, left, caller_linger);
    }
    job_ = nullptr;
    job_mutex_.unlock();
}

void WorkerPool::serve(std::uint64_t seen) {
    for (;;) {
        linger_then_wait(epoch_, seen, worker_linger);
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
