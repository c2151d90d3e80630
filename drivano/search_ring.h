// A ring of reference-point searches in flight: the calling thread puts points in
// at the back in ascending order, worker threads search them in any order, and the
// calling thread takes the results out at the front in the order they went in.
//
// A slot holds everything a point's commit needs, computed by the worker: the
// neighbour, the pair counts of its search and the first divergence terms (up to a
// capacity set from a memory budget; the commit computes any later ones). The
// front slot may be given back before its worker has finished (when the calling
// thread did the search itself because that worker was held up), but a slot is
// filled again only once its worker is done with it, so no slot is ever written by
// two threads. A search can be cancelled; its worker then stops at the next block
// of candidates and the slot's result is not to be used.
//
// Only the calling thread calls the member functions; the workers are internal.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "drivano/divergence_state.h"
#include "drivano/embedding.h"
#include "drivano/point_search.h"

namespace drivano {

struct SearchSlot {
    std::int32_t point = -1;
    SearchOutcome outcome;
    std::int32_t term_count = 0;  // terms[0 .. term_count-1]
    // Pairs of this point's search per bin: fewer than nref <= 32767 each.
    std::array<std::uint16_t, correlation_bin_count> pair_counts{};
    int lowest_bin = 0;   // the pair counts are zero outside lowest_bin .. highest_bin
    int highest_bin = -1;
    double* terms = nullptr;              // term_capacity values
    std::int64_t search_nanoseconds = 0;  // how long the search took
    std::atomic<bool> done{true};         // no search running or queued for this slot
    std::atomic<bool> cancelled{false};
};

// Fills `slot` for slot.point: the search, its pair counts, the first terms.
// `check` may stop the search early (the outcome says so).
void search_into_slot(const Embedding& e, SearchSlot& slot, PairCounts& counts, double* block, SearchCheck* check,
                      std::int32_t term_capacity);

class SearchRing {
public:
    // Puts `threads` workers of the process's pool on this ring; every slot buffer is
    // allocated here, none later.
    SearchRing(const Embedding& e, unsigned threads, int slot_count, std::int32_t term_capacity);
    ~SearchRing();  // cancels what is in flight and waits for the workers to leave
    SearchRing(const SearchRing&) = delete;
    SearchRing& operator=(const SearchRing&) = delete;

    int in_flight() const { return static_cast<int>(back_ - front_); }
    int capacity() const { return static_cast<int>(slots_.size()); }
    std::int32_t term_capacity() const { return term_capacity_; }

    // Whether a point can be queued: the ring is not full and the back slot's last
    // search is over.
    bool can_push() const;
    // Queues point at the back (can_push()); the workers see it after publish().
    void push(std::int32_t point);
    void publish();

    // The front slot (in_flight() > 0) and whether its search is done, waiting up to
    // `timeout` for it.
    SearchSlot& front() { return slots_[front_ % slots_.size()]; }
    bool wait_front_done(std::chrono::nanoseconds timeout);
    // Waits up to `timeout` for the back slot's last search to end.
    void wait_back_free(std::chrono::nanoseconds timeout);
    // Gives the front slot back. Unless its search is done, it must have been
    // cancelled (its worker then finishes before the slot is used again).
    void pop();

    // Cancels the queued or running search of `point`, if it is in the ring.
    void cancel(std::int32_t point);

private:
    void work();
    bool wait_done(SearchSlot& slot, std::chrono::nanoseconds timeout);
    void cancel_all();

    const Embedding e_;
    const std::int32_t term_capacity_;
    std::vector<SearchSlot> slots_;
    std::vector<std::int32_t> points_;  // the point of each slot, compact for cancel()
    std::vector<double> term_pool_;

    std::int64_t front_ = 0;  // sequence number of the front slot (calling thread only)
    std::int64_t back_ = 0;   // sequence number after the last pushed (calling thread only)

    // Points are handed out without a lock: a worker claims the next sequence
    // number below published_ by compare-and-swap, and sleeps on published_ when
    // there is none. The calling thread naps while it waits for a search.
    std::atomic<std::int64_t> published_{0};
    std::atomic<std::int64_t> claimed_{0};
    std::atomic<int> idle_workers_{0};
    std::atomic<bool> quitting_{false};
};

}  // namespace drivano
