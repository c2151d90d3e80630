#include "drivano/engine/parallel_engine.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "drivano/engine/divergence_terms.h"
#include "drivano/engine/loop_progress.h"
#include "drivano/engine/poll_pacer.h"
#include "drivano/engine/search_ring.h"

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

// The processed count at whose iteration the loop ends: the smallest c >= from with
// p(c) >= 100.
std::int32_t last_processed_count(std::int32_t from, std::int32_t nref) {
    std::int32_t c = from;
    while (progress_percentage(c, nref) < 100.0) ++c;
    return c;
}

// Until the deadline, at most one wait slice.
std::chrono::nanoseconds time_to_wait(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
    return std::clamp<std::chrono::nanoseconds>(left, std::chrono::nanoseconds::zero(), wait_slice);
}

// Adds committed points to the state, in the order of the points. Their pair counts
// stay where they were counted (search_ring.h) until the loop ends.
//
// The divergence terms are the bulk of what a commit reads, and they come from the
// caches of other cores: one slot at a time, every slot's first lines cost a full
// transfer delay; several slots read in a row overlap them. So the terms of
// committed ring slots wait in their slots (kept from reuse) until a batch is
// complete or the calling thread would otherwise wait, and are then added in the
// order of the points, as one commit after the other would add them.
class Committer {
public:
    Committer(const Embedding& e, DivergenceState& state, SearchRing& ring, std::int32_t term_capacity)
        : e_(e), state_(state), ring_(ring), term_capacity_(term_capacity) {}

    // Commits the finished front slot and gives it back.
    void commit_front() {
        SearchSlot& slot = ring_.front();
        if (!decide(slot)) {
            ring_.pop();
            return;
        }
        ring_.pop_keeping();
        pending_[pending_count_++] = &slot;
        if (pending_count_ == terms_batch) add_pending_terms();
    }

    // Commits the result the calling thread searched itself for the (dropped) front
    // slot, and gives the front slot back.
    void commit_own(const SearchSlot& own) {
        if (decide(own)) {
            add_pending_terms();  // the points before come first
            add_terms(own);
        }
        ring_.pop();
    }

    void add_pending_terms() {
        for (int k = 0; k < pending_count_; ++k) {
            add_terms(*pending_[k]);
            ring_.release(*pending_[k]);
        }
        pending_count_ = 0;
    }

private:
    static constexpr int terms_batch = 8;

    // The sequential part of a commit: the neighbour's flag and the processed count.
    // True when the point has divergence terms to add.
    bool decide(const SearchSlot& slot) {
        const std::int32_t nn = slot.outcome.neighbour;
        if (nn >= 0) {
            state_.neighbour_flags[nn] = 1;
            // A search of nn in flight is now of no use. (With mp = 0 a point may be
            // its own neighbour: the result being committed is not dropped.)
            if (nn > slot.point) ring_.drop(nn);
        }
        state_.processed_count = static_cast<std::int16_t>(state_.processed_count + 1);
        return nn >= 0;
    }

    void add_terms(const SearchSlot& slot) {
        add_divergence_terms(state_, slot.terms, slot.term_count);
        if (slot.term_count == term_capacity_) {
            follow_and_add(e_, slot.point, slot.outcome.neighbour, state_, slot.term_count);
        }
    }

    const Embedding& e_;
    DivergenceState& state_;
    SearchRing& ring_;
    const std::int32_t term_capacity_;
    std::array<SearchSlot*, terms_batch> pending_{};
    int pending_count_ = 0;
};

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

}  // namespace

LoopEnd parallel_loop(const Embedding& e, DivergenceState& state, ProgressMonitor& progress, unsigned threads,
                      const ParallelTuning& tuning) {
    const int slot_count = std::clamp(static_cast<int>(threads) * std::max(1, tuning.slots_per_worker),
                                      std::clamp(tuning.fewest_slots, 1, most_slots), most_slots);
    const std::int32_t term_capacity = std::min<std::int32_t>(
        e.divergeT + 1,
        std::max<std::int32_t>(fewest_terms_per_slot,
                               static_cast<std::int32_t>(term_budget_bytes / sizeof(double) / slot_count)));
    const std::int32_t last_count = last_processed_count(state.processed_count, e.nref);

    OwnSearch own(term_capacity);
    SearchRing ring(e, threads - 1, slot_count, term_capacity);  // this thread searches too
    Committer committer(e, state, ring, term_capacity);
    open_progress(state, e.nref, progress);
    PollPacer pacer(progress);
    auto typical_search = std::chrono::nanoseconds(std::chrono::milliseconds(1));

    bool stopped = false;
    std::int32_t i = state.next_reference;
    std::int32_t next_to_search = i;
    while (i < e.nref && !stopped) {
        const double p = progress_percentage(state.processed_count, e.nref);
        if (pacer.poll_if_due(p)) stopped = true;  // this iteration is still finished

        // Ahead: the next unflagged points, no more than the loop can still process
        // (this iteration's point and up to last_count - processed_count after it).
        const auto fill_ahead = [&] {
            const int may_process = last_count + 1 - state.processed_count;
            while (next_to_search < e.nref && ring.in_flight() < may_process && ring.can_push()) {
                if (state.neighbour_flags[next_to_search] == 0) ring.push(next_to_search);
                ++next_to_search;
            }
        };
        fill_ahead();
        const auto search_while_front_runs = [&](double percentage) {
            ring.publish();
            while (!ring.front_finished()) {
                PacedSearchCheck check(pacer, percentage, stopped);
                if (!ring.search_next_queued(*own.counts, own.block.data(), &check)) return;
                fill_ahead();  // the workers must not run out of points meanwhile
                ring.publish();
            }
        };
        // Point i not passed yet: the ring is empty up to a slot whose cancelled search
        // is still winding down.
        while (next_to_search <= i) {
            committer.add_pending_terms();  // their slots may be the ones waited for
            ring.wait_back_free(wait_slice);
            if (pacer.poll_if_due(p)) stopped = true;
            fill_ahead();
        }

        // Every unflagged point at or after i was unflagged when it was passed
        // above, so it is in the ring; a point not at the front was flagged then.
        if (ring.in_flight() > 0 && ring.front().point == i) {
            SearchSlot& front = ring.front();
            if (state.neighbour_flags[i] != 0) {
                ring.drop(i);  // flagged since it was queued: all its work is dropped
                ring.pop();
            } else {
                const SearchSlot* result = &front;
                // Usually the search is finished by now. If not, this thread adds the
                // terms it holds back and searches queued points itself while the
                // front's worker goes on; it waits only when no point is left to take.
                bool finished = ring.front_finished();
                if (!finished) {
                    committer.add_pending_terms();
                    search_while_front_runs(p);
                    finished = ring.front_finished();
                }
                // The clock is read only when this thread is to wait.
                const auto overdue_at =
                    finished ? Clock::time_point{}
                             : Clock::now() + tuning.typical_factor * typical_search + tuning.overdue_margin;
                while (!finished && !ring.wait_front_finished(time_to_wait(overdue_at))) {
                    if (pacer.poll_if_due(p)) stopped = true;
                    if (Clock::now() >= overdue_at) {
                        // Its worker is held up: search the point here instead.
                        ring.drop(i);
                        own.slot.point = i;
                        PacedSearchCheck check(pacer, p, stopped);
                        search_into_slot(e, own.slot, *own.counts, own.block.data(), &check, term_capacity);
                        result = &own.slot;
                        break;
                    }
                }
                if (result == &front) {
                    typical_search = (typical_search * 7 + std::chrono::nanoseconds(front.search_nanoseconds)) / 8;
                    committer.commit_front();
                } else {
                    committer.commit_own(*result);
                }
            }
        } else {
            assert(state.neighbour_flags[i] != 0 && "an unflagged point was never searched");
        }

        ++i;
        if (p >= 100.0) i = e.nref;  // half the points are done: the loop ends here
    }
    committer.add_pending_terms();
    // Whole numbers below 2^32 (modulo 2^32 until every set of counts is added): the
    // doubles of the state take them exactly.
    std::array<std::uint32_t, correlation_bin_count> pairs{};
    ring.finish_into(pairs.data());
    own.counts->move_into(pairs.data());
    for (int b = 0; b < correlation_bin_count; ++b) state.correlation_counts[b] += static_cast<double>(pairs[b]);
    if (!stopped) return LoopEnd::finished;
    record_stop(state, i, progress);
    return LoopEnd::stopped;
}

}  // namespace drivano
