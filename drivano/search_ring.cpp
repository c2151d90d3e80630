/*
 * Runs reference-point searches on worker threads and hands the results back in the order they
 * were queued. A point's sequence number, taken modulo the slot count, gives its slot. The calling
 * thread takes a point through push, publish, a wait on the front slot and pop; after publish a
 * worker claims the number, fills the slot and sets done. That flag passes the slot between
 * threads: can_push needs it set, push clears it, and the worker sets it again after its last
 * write.
 */
#include "drivano/search_ring.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "drivano/divergence_terms.h"
#include "drivano/worker_pool.h"

namespace drivano {

namespace {

// Spins before sleeping: a few microseconds, shorter than a wake-up through the
// system on a virtual machine, far shorter than a search.
constexpr int worker_spins = 2000;
constexpr auto caller_spin = std::chrono::microseconds(5);
constexpr auto caller_nap = std::chrono::microseconds(100);

void pause_briefly() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// A worker's search gives up as soon as its slot is cancelled.
class CancelCheck final : public SearchCheck {
public:
    explicit CancelCheck(const std::atomic<bool>& cancelled) : cancelled_(cancelled) {}
    // Relaxed order is enough: the flag carries no other data, and seeing it late merely prolongs
    // a search.
    bool keep_searching(std::int64_t) override { return !cancelled_.load(std::memory_order_relaxed); }

private:
    const std::atomic<bool>& cancelled_;
};

}  // namespace

void search_into_slot(const Embedding& e, SearchSlot& slot, PairCounts& counts, double* block, SearchCheck* check,
                      std::int32_t term_capacity) {
    const auto start = std::chrono::steady_clock::now();
    slot.outcome = search_reference_point(e, slot.point, counts, block, check);
    slot.term_count = 0;
    if (slot.outcome.abandoned) {
        // The worker reuses counts for its next point, so the pairs of a search cut short must not
        // stay in it.
        counts.clear();
    } else {
        slot.pair_counts.fill(0);
        counts.move_into(slot.pair_counts.data());
        // Trims the empty bins at both ends: pairs in bins 3 and 7 alone give 3 .. 7. With no
        // pairs at all, lowest_bin reaches correlation_bin_count and highest_bin stays one below
        // it, an empty range.
        slot.lowest_bin = 0;
        while (slot.lowest_bin < correlation_bin_count && slot.pair_counts[slot.lowest_bin] == 0) ++slot.lowest_bin;
        slot.highest_bin = correlation_bin_count - 1;
        while (slot.highest_bin >= slot.lowest_bin && slot.pair_counts[slot.highest_bin] == 0) --slot.highest_bin;
        // A negative neighbour means none was found; term_count then stays 0.
        if (slot.outcome.neighbour >= 0) {
            slot.term_count = compute_divergence_terms(e, slot.point, slot.outcome.neighbour, slot.terms, term_capacity);
        }
    }
    slot.search_nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
}

SearchRing::SearchRing(const Embedding& e, unsigned threads, int slot_count, std::int32_t term_capacity)
    : e_(e), term_capacity_(term_capacity), slots_(static_cast<std::size_t>(slot_count)),
      points_(static_cast<std::size_t>(slot_count), -1),
      term_pool_(static_cast<std::size_t>(slot_count) * static_cast<std::size_t>(term_capacity)) {
    // Slot k owns term_capacity_ values of the shared pool: with a capacity of 100, slot 2 starts
    // at value 200.
    for (std::size_t k = 0; k < slots_.size(); ++k) slots_[k].terms = term_pool_.data() + k * term_capacity_;
    // Comes last, since the workers use the slots and their terms pointers as soon as they start.
    WorkerPool::shared().run(threads, [this] { work(); });
}

SearchRing::~SearchRing() {
    // Running searches stop early this way, which shortens the wait below; that wait must finish
    // before the members the workers use are destroyed.
    cancel_all();
    quitting_.store(true);
    published_.fetch_add(1);  // wakes the sleepers; they see quitting_ before claiming
    published_.notify_all();
    WorkerPool::shared().wait();
}

bool SearchRing::can_push() const {
    // A slot popped before its worker finished still has done unset, so it is refused here even
    // when the ring has room. The acquire pairs with the release in work().
    return in_flight() < capacity() && slots_[back_ % slots_.size()].done.load(std::memory_order_acquire);
}

void SearchRing::push(std::int32_t point) {
    // Points must come in ascending order, or the bisection in cancel() would miss them.
    SearchSlot& slot = slots_[back_ % slots_.size()];
    slot.point = point;
    points_[back_ % slots_.size()] = point;
    slot.done.store(false, std::memory_order_relaxed);
    slot.cancelled.store(false, std::memory_order_relaxed);
    ++back_;
}

void SearchRing::publish() {
    const std::int64_t fresh = back_ - published_.load(std::memory_order_relaxed);
    if (fresh <= 0) return;
    published_.store(back_);  // releases the slot fields to the claimers
    // Only sleeping workers need a wake-up, one per new point.
    const int idle = idle_workers_.load();
    // A worker counts itself idle before it waits on the old published_ value, so either it is
    // seen here or its wait finds the new value and returns at once. Spinning workers notice the
    // change themselves.
    if (idle == 0) return;
    // With 3 fresh points and 5 idle workers three are woken; with 2 idle, all are.
    if (fresh >= idle) {
        published_.notify_all();
    } else {
        for (std::int64_t k = 0; k < fresh; ++k) published_.notify_one();
    }
}

bool SearchRing::wait_front_done(std::chrono::nanoseconds timeout) { return wait_done(front(), timeout); }

void SearchRing::wait_back_free(std::chrono::nanoseconds timeout) { wait_done(slots_[back_ % slots_.size()], timeout); }

bool SearchRing::wait_done(SearchSlot& slot, std::chrono::nanoseconds timeout) {
    if (slot.done.load(std::memory_order_acquire)) return true;
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + timeout;
    // A short spin for a search that is about to end, then naps. The workers never
    // wake this thread: the ring holds enough points for them to go on while it
    // naps, and what they finish meanwhile is committed in one go.
    const auto spin_end = start + std::min<std::chrono::nanoseconds>(caller_spin, timeout);
    // The clock is read once per 64 polls, and a zero timeout still gets one such round.
    do {
        for (int k = 0; k < 64; ++k) {
            if (slot.done.load(std::memory_order_acquire)) return true;
            pause_briefly();
        }
    } while (std::chrono::steady_clock::now() < spin_end);
    for (;;) {
        // Checked before the deadline, so a search that ended during the last nap still counts as
        // done.
        if (slot.done.load(std::memory_order_acquire)) return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(caller_nap, deadline - now));
    }
}

void SearchRing::pop() { ++front_; }

void SearchRing::cancel(std::int32_t point) {
    // The points in the ring ascend from front to back: bisect for `point`.
    std::int64_t low = front_, high = back_;
    // Finds the first sequence number whose point is not below `point`. With points 40 to 43 at
    // numbers 5 to 8, looking for 42 tries 7, then 6, and ends at 7.
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (points_[middle % points_.size()] < point) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low < back_ && points_[low % points_.size()] == point) {
        slots_[low % slots_.size()].cancelled.store(true, std::memory_order_relaxed);
    }
}

void SearchRing::cancel_all() {
    for (std::int64_t seq = front_; seq < back_; ++seq) {
        slots_[seq % slots_.size()].cancelled.store(true, std::memory_order_relaxed);
    }
}

void SearchRing::work() {
    const auto counts = std::make_unique<PairCounts>();
    std::vector<double> block(search_block);
    for (;;) {
        std::int64_t seq = claimed_.load(std::memory_order_relaxed);
        // Read before quitting_: a worker that sees the count raised by the destructor also sees
        // quitting_ set, and so never claims that extra number, which has no point.
        const std::int64_t published = published_.load(std::memory_order_acquire);
        if (quitting_.load()) return;
        if (seq >= published) {
            int spins = 0;
            while (spins < worker_spins && published_.load(std::memory_order_acquire) == published) {
                pause_briefly();
                ++spins;
            }
            if (spins == worker_spins) {
                idle_workers_.fetch_add(1);
                // Returns at once if published_ has already moved on, so a publish just before the
                // sleep is not missed.
                published_.wait(published);
                idle_workers_.fetch_sub(1);
            }
            continue;
        }
        // Fails when another worker took the number first, or spuriously; either way the loop
        // starts again from fresh counts.
        if (!claimed_.compare_exchange_weak(seq, seq + 1, std::memory_order_acq_rel)) continue;
        if (quitting_.load()) return;
        SearchSlot& slot = slots_[seq % slots_.size()];
        // A point cancelled while still queued is not searched, but done is set all the same, or
        // its slot could never be filled again.
        if (!slot.cancelled.load(std::memory_order_relaxed)) {
            CancelCheck check(slot.cancelled);
            search_into_slot(e_, slot, *counts, block.data(), &check, term_capacity_);
        }
        slot.done.store(true, std::memory_order_release);
    }
}

}  // namespace drivano
