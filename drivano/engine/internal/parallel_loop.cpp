#include "drivano/engine/internal/parallel_loop.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "drivano/engine/internal/committer.h"
#include "drivano/engine/internal/loop_progress.h"
#include "drivano/engine/internal/poll_pacer.h"
#include "drivano/engine/internal/search_ring.h"

namespace drivano {

namespace {

using Clock = std::chrono::steady_clock;

// Searches in flight: slots_per_worker of the tuning per worker. A worker that the
// system holds up for a few milliseconds (on a busy machine) must not stop the
// others: they go on with the points behind it until the ring is full.
constexpr int most_slots = 4096;
// Memory for the divergence terms computed ahead, over all slots.
constexpr std::size_t term_budget_bytes = std::size_t{2} << 20;
constexpr std::int32_t fewest_terms_per_slot = 64;
// Longest wait for a search before the calling thread looks at the clock again.
constexpr auto wait_slice = std::chrono::milliseconds(5);

// Until the deadline, at most one wait slice.
std::chrono::nanoseconds time_to_wait(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
    return std::clamp<std::chrono::nanoseconds>(left, std::chrono::nanoseconds::zero(), wait_slice);
}

int slot_count_for(unsigned threads, const ParallelTuning& tuning) {
    return std::clamp(static_cast<int>(threads) * std::max(1, tuning.slots_per_worker),
                      std::clamp(tuning.fewest_slots, 1, most_slots), most_slots);
}

// The divergence terms a slot holds: all of them when the budget allows, else at
// least fewest_terms_per_slot (the committer follows the rest itself).
std::int32_t term_capacity_for(const Embedding& e, int slot_count) {
    return std::min<std::int32_t>(
        e.divergeT + 1, std::max<std::int32_t>(fewest_terms_per_slot, static_cast<std::int32_t>(
                                                                          term_budget_bytes / sizeof(double) / slot_count)));
}

// What the calling thread needs to search a point itself.
struct OwnSearch {
    explicit OwnSearch(std::int32_t term_capacity)
        : counts(std::make_unique<PairCounts>()), block(search_block), terms(term_capacity) {
        slot.terms = terms.data();
    }
    std::unique_ptr<PairCounts> counts;
    std::vector<double> block;
    std::vector<double> terms;
    SearchSlot slot;
};

// One run of the loop: the calling thread's side of the ring, iteration by iteration.
class ParallelLoop {
public:
    ParallelLoop(const Embedding& e, DivergenceState& state, ProgressMonitor& progress, unsigned threads,
                 const ParallelTuning& tuning)
        : e_(e),
          state_(state),
          progress_(progress),
          tuning_(tuning),
          slot_count_(slot_count_for(threads, tuning)),
          term_capacity_(term_capacity_for(e, slot_count_)),
          last_count_(last_processed_count(state.processed_count, e.nref)),
          own_(term_capacity_),
          ring_(e, threads - 1, slot_count_, term_capacity_, tuning.grouped_points,  // this thread searches too
                tuning.tile > 0 ? tuning.tile : candidates_per_tile(e)),
          committer_(e, state, ring_, term_capacity_),
          pacer_(progress) {}

    LoopEnd run() {
        open_progress(state_, e_.nref, progress_);
        std::int32_t i = state_.next_reference;
        next_to_search_ = i;
        while (i < e_.nref && !stopped_) {
            const double p = progress_percentage(state_.processed_count, e_.nref);
            if (pacer_.poll_if_due(p)) stopped_ = true;  // this iteration is still finished
            fill_ahead();
            pass_point(i, p);
            // Every unflagged point at or after i was unflagged when it was passed,
            // so it is in the ring; a point not at the front was flagged then.
            if (ring_.in_flight() > 0 && ring_.front().point == i) {
                take_front(i, p);
            } else {
                assert(state_.neighbour_flags[i] != 0 && "an unflagged point was never searched");
            }
            ++i;
            if (p >= 100.0) i = e_.nref;  // half the points are done: the loop ends here
        }
        committer_.add_pending_terms();
        add_pair_counts();
        if (!stopped_) return LoopEnd::finished;
        record_stop(state_, i, progress_);
        return LoopEnd::stopped;
    }

private:
    // Ahead: the next unflagged points, no more than the loop can still process
    // (this iteration's point and up to last_count - processed_count after it).
    void fill_ahead() {
        const int may_process = last_count_ + 1 - state_.processed_count;
        while (next_to_search_ < e_.nref && ring_.in_flight() < may_process && ring_.can_push()) {
            if (state_.neighbour_flags[next_to_search_] == 0) ring_.push(next_to_search_);
            ++next_to_search_;
        }
    }

    // Point i not passed yet: the ring is empty up to a slot whose cancelled search
    // is still winding down.
    void pass_point(std::int32_t i, double p) {
        while (next_to_search_ <= i) {
            committer_.add_pending_terms();  // their slots may be the ones waited for
            ring_.wait_back_free(wait_slice);
            if (pacer_.poll_if_due(p)) stopped_ = true;
            fill_ahead();
        }
    }

    // Point i is at the front of the ring: dropped when flagged since it was
    // queued, else committed once its search is finished.
    void take_front(std::int32_t i, double p) {
        SearchSlot& front = ring_.front();
        if (state_.neighbour_flags[i] != 0) {
            ring_.drop(i);  // all its work is dropped
            ring_.pop();
            return;
        }
        const SearchSlot* result = finished_search(front, i, p);
        if (result == &front) {
            typical_search_ = (typical_search_ * 7 + std::chrono::nanoseconds(front.search_nanoseconds)) / 8;
            committer_.commit_front();
        } else {
            committer_.commit_own(*result);
        }
    }

    // The finished search of the front point i. Usually it is finished by now. If not,
    // this thread adds the terms it holds back and searches queued points itself
    // while the front's worker goes on; it waits only when no point is left to take,
    // and searches the front point itself when its worker is overdue.
    const SearchSlot* finished_search(SearchSlot& front, std::int32_t i, double p) {
        bool finished = ring_.front_finished();
        if (!finished) {
            committer_.add_pending_terms();
            search_while_front_runs(p);
            finished = ring_.front_finished();
        }
        if (finished) return &front;
        // The clock is read only when this thread is to wait.
        const auto overdue_at = Clock::now() + tuning_.typical_factor * typical_search_ + tuning_.overdue_margin;
        while (!ring_.wait_front_finished(time_to_wait(overdue_at))) {
            if (pacer_.poll_if_due(p)) stopped_ = true;
            if (Clock::now() >= overdue_at) {
                // Its worker is held up: search the point here instead.
                ring_.drop(i);
                own_.slot.point = i;
                PacedSearchCheck check(pacer_, p, stopped_);
                search_into_slot(e_, own_.slot, *own_.counts, own_.block.data(), &check, term_capacity_);
                return &own_.slot;
            }
        }
        return &front;
    }

    // Searches queued points on this thread while the front point's search runs on.
    void search_while_front_runs(double p) {
        ring_.publish();
        while (!ring_.front_finished()) {
            PacedSearchCheck check(pacer_, p, stopped_);
            if (!ring_.search_next_queued(*own_.counts, own_.block.data(), &check)) return;
            fill_ahead();  // the workers must not run out of points meanwhile
            ring_.publish();
        }
    }

    // Whole numbers (each worker's share may be "below zero" until every share is
    // added): the doubles of the state take them exactly below 2^53.
    void add_pair_counts() {
        std::array<std::int64_t, correlation_bin_count> pairs{};
        ring_.finish_into(pairs.data());
        own_.counts->move_into(pairs.data());
        for (int b = 0; b < correlation_bin_count; ++b) state_.correlation_counts[b] += static_cast<double>(pairs[b]);
    }

    const Embedding& e_;
    DivergenceState& state_;
    ProgressMonitor& progress_;
    const ParallelTuning& tuning_;
    const int slot_count_;
    const std::int32_t term_capacity_;
    const std::int32_t last_count_;
    OwnSearch own_;
    SearchRing ring_;
    Committer committer_;
    PollPacer pacer_;
    std::chrono::nanoseconds typical_search_ = std::chrono::milliseconds(1);
    bool stopped_ = false;
    std::int32_t next_to_search_ = 0;
};

}  // namespace

LoopEnd parallel_loop(const Embedding& e, DivergenceState& state, ProgressMonitor& progress, unsigned threads,
                      const ParallelTuning& tuning) {
    ParallelLoop loop(e, state, progress, threads, tuning);
    return loop.run();
}

}  // namespace drivano
