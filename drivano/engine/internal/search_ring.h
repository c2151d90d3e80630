// A ring of reference-point searches in flight: the calling thread puts points in
// at the back in ascending order, worker threads search them in any order, and the
// calling thread takes the results out at the front in the order they went in.
//
// A slot holds what a point's commit reads, computed by the worker: the neighbour
// and the first divergence terms (up to a capacity set from a memory budget; the
// commit computes any later ones). The pair counts of a search never travel: each
// worker counts every search it runs into its own histogram, as if the point were
// committed, and a search whose result the calling thread drops (its point was
// flagged, or the calling thread searched it itself) is taken back by counting
// the same pairs again with minus one, by whichever worker is free next. What
// finish_into() returns is therefore exactly the pairs of the committed points.
//
// A slot's status says who may touch it:
//   free      no search queued or running: the calling thread may fill it;
//   queued    filled and published, not yet claimed by a worker;
//   running   a worker is searching it;
//   finished  the result is ready and its pairs are counted: the calling thread
//             commits or drops it;
//   cancelled dropped while queued or running: the worker that claims it or
//             runs it takes back whatever it counted and frees it.
// The front slot may be given back while cancelled (when the calling thread did
// the search itself because that worker was held up), but a slot is filled again
// only once it is free, so no slot is ever written by two threads.
//
// Only the calling thread calls the member functions; the workers are internal.
// The calling thread may also search a queued point itself (search_next_queued),
// so that it never waits idle while there is work it could take.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "drivano/engine/divergence_state.h"
#include "drivano/engine/internal/embedding.h"
#include "drivano/engine/internal/point_search.h"

namespace drivano {

enum class SlotStatus : int { free, queued, running, finished, cancelled };

// A cache line of its own: the slots next to it are written by other threads.
struct alignas(64) SearchSlot {
    std::int32_t point = -1;
    SearchOutcome outcome;
    std::int32_t term_count = 0;          // terms[0 .. term_count-1]
    double* terms = nullptr;              // term_capacity values
    std::int64_t search_nanoseconds = 0;  // how long the search took
    std::atomic<SlotStatus> status{SlotStatus::free};
};

// Fills `slot` for slot.point: the search (its pairs counted into `counts`) and,
// unless `check` stopped it early (the outcome says so), the first terms.
void search_into_slot(const Embedding& e, SearchSlot& slot, PairCounts& counts, double* block, SearchCheck* check,
                      std::int32_t term_capacity);

class SearchRing {
public:
    // Puts `workers` threads of the process's pool on this ring; every buffer is
    // allocated here, none later.
    // A worker claims up to `grouped_points` queued points at once and searches them
    // together over tiles of `tile` candidates (search_reference_points).
    SearchRing(const Embedding& e, unsigned workers, int slot_count, std::int32_t term_capacity, int grouped_points,
               std::int32_t tile);
    ~SearchRing();  // finish_into() without the counts, if it was not called
    SearchRing(const SearchRing&) = delete;
    SearchRing& operator=(const SearchRing&) = delete;

    int in_flight() const { return static_cast<int>(back_ - front_); }
    int capacity() const { return static_cast<int>(slots_.size()); }
    std::int32_t term_capacity() const { return term_capacity_; }

    // Whether a point can be queued: the ring is not full and the back slot is free.
    bool can_push() const;
    // Queues point at the back (can_push()). The workers see queued points in
    // batches (each publication is a write to a line every worker reads, and a
    // full fence for the calling thread) and all of them before this thread
    // waits for any slot, so no point it waits for is left unpublished.
    void push(std::int32_t point);
    void publish();

    // The front slot (in_flight() > 0) and whether its search is finished, waiting
    // up to `timeout` for it.
    SearchSlot& front() { return slots_[front_ % slots_.size()]; }
    bool front_finished() const { return status_is(slots_[front_ % slots_.size()], SlotStatus::finished); }
    bool wait_front_finished(std::chrono::nanoseconds timeout);
    // Claims the oldest queued point that no worker has claimed yet and searches it
    // on this thread, counting its pairs into `counts` and asking `check` between
    // blocks; false when every queued point is claimed already. Only this thread
    // cancels searches, so this one runs to its end.
    bool search_next_queued(PairCounts& counts, double* block, SearchCheck* check);
    // Whether a queued point is waiting for a searcher.
    bool has_unclaimed() const {
        return claimed_.load(std::memory_order_relaxed) < published_.load(std::memory_order_relaxed);
    }
    // Waits up to `timeout` for the back slot to become free.
    void wait_back_free(std::chrono::nanoseconds timeout);
    // Gives the front slot back: its finished result has been committed, or it has
    // been dropped.
    void pop();
    // Gives the finished front slot back but keeps its result from reuse until
    // release(): the slot is then out of the ring but not yet free.
    void pop_keeping() { ++front_; }
    void release(SearchSlot& slot) { slot.status.store(SlotStatus::free, std::memory_order_release); }

    // The result of `point`'s search, if it is in the ring, will not be used: a
    // queued or running search is cancelled, a finished one taken back.
    void drop(std::int32_t point);

    // Drops everything in flight, lets the workers leave once every dropped search
    // is taken back, and adds their pair counts to totals[0 .. 599] (a worker's
    // share may be below zero, see PairCounts). The ring is of no further use.
    void finish_into(std::int64_t* totals);

private:
    struct TakeBack {
        std::int32_t point;
        std::int32_t counted;
    };

    void work();
    // Waits a while for news after `seen` (or a take-back); false when none came.
    bool linger(std::uint32_t seen) const;
    static bool status_is(const SearchSlot& slot, SlotStatus wanted) {
        return slot.status.load(std::memory_order_acquire) == wanted;
    }
    bool wait_status(const SearchSlot& slot, SlotStatus wanted, std::chrono::nanoseconds timeout);
    void drop_slot(SearchSlot& slot);
    bool claim(std::int64_t& seq);
    int claim_group(std::int64_t& first);
    void search_claimed(SearchSlot& slot, PairCounts& counts, double* block, SearchCheck* check);
    void search_claimed_group(std::int64_t first, int count, PairCounts& counts, double* block);
    // Hands a searched slot over: finished, or taken back and freed when it was
    // cancelled meanwhile or abandoned.
    void finish_search(SearchSlot& slot, PairCounts& counts, double* block);
    bool take_back_one(PairCounts& counts, double* block);
    void signal_workers(std::int64_t fresh);

    const Embedding e_;
    const std::int32_t term_capacity_;
    const int grouped_points_;
    const std::int32_t tile_;
    std::vector<SearchSlot> slots_;
    std::vector<std::int32_t> points_;  // the point of each slot, compact for drop()
    std::unique_ptr<double[]> term_pool_;
    // Searches to take back: at most one per point of the run.
    std::unique_ptr<TakeBack[]> take_backs_;
    // Each worker's pair counts once it has left (finish_into() adds them up).
    std::vector<std::array<std::int64_t, correlation_bin_count>> worker_totals_;
    bool finished_ = false;

    std::int64_t front_ = 0;  // sequence number of the front slot (calling thread only)
    std::int64_t back_ = 0;   // sequence number after the last pushed (calling thread only)

    // Points are handed out without a lock: a worker claims the next sequence
    // number below published_ by compare-and-swap. Take-backs likewise, below
    // take_backs_published_. Idle workers sleep on signal_, which moves on with
    // every publication. The calling thread naps while it waits for a search.
    std::atomic<std::int64_t> published_{0};
    std::atomic<std::int64_t> claimed_{0};
    std::atomic<std::int64_t> take_backs_published_{0};
    std::atomic<std::int64_t> take_backs_claimed_{0};
    std::atomic<std::uint32_t> signal_{0};
    std::atomic<int> idle_workers_{0};
    std::atomic<unsigned> next_worker_index_{0};
    std::atomic<bool> quitting_{false};
};

}  // namespace drivano
