// Worker threads kept for the whole process, so that a batch of runs does not
// start and join a thread per core for every run (about a millisecond each time on
// a virtual machine, a good part of a short run).
//
// One job at a time: run() has `count` workers call the job once each (starting
// more threads the first time a larger count is asked for), and wait() returns
// once every one of them has returned from it. A second caller of run() waits
// until the job before is over. The pool is never destroyed: its idle threads end
// with the process (an exit() must not wait for them).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace drivano {

class WorkerPool {
public:
    static WorkerPool& shared();

    void run(unsigned count, std::function<void()> job);
    void wait();

private:
    WorkerPool() = default;
    void serve(std::uint64_t seen);

    std::mutex job_mutex_;                  // held from run() to wait()
    unsigned started_ = 0;                  // threads started, only with job_mutex_ held
    std::function<void()> job_;               // set up before the tickets are issued
    // The job's epoch (high half) and the tickets left (low half) in one word, so
    // that a ticket taken by compare-and-swap always belongs to the current job.
    std::atomic<std::uint64_t> tickets_{0};
    std::atomic<unsigned> running_{0};        // tickets not yet returned
    std::atomic<std::uint64_t> epoch_{0};     // moves on for every job; workers sleep on it
};

}  // namespace drivano
