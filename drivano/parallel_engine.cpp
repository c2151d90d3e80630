#include "drivano/parallel_engine.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "drivano/divergence_terms.h"
#include "drivano/loop_progress.h"
#include "drivano/poll_pacer.h"
#include "drivano/search_ring.h"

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
struct Committer {
    const Embedding& e;
    DivergenceState& state;

    void commit(SearchRing& ring, const SearchSlot& slot, std::int32_t term_capacity) {
        const std::int32_t nn = slot.outcome.neighbour;
        if (nn >= 0) {
            state.neighbour_flags[nn] = 1;
            // A search of nn in flight is now of no use. (With mp = 0 a point may be
            // its own neighbour: the result being committed is not dropped.)
            if (nn > slot.point) ring.drop(nn);
            add_divergence_terms(state, slot.terms, slot.term_count);
            if (slot.term_count == term_capacity) follow_and_add(e, slot.point, nn, state, slot.term_count);
        }
        state.processed_count = static_cast<std::int16_t>(state.processed_count + 1);
    }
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

    Committer committer{e, state};
    OwnSearch own(term_capacity);
    SearchRing ring(e, threads, slot_count, term_capacity);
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
        // Point i not passed yet: the ring is empty up to a slot whose cancelled search
        // is still winding down.
        while (next_to_search <= i) {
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
            } else {
                const SearchSlot* result = &front;
                const auto overdue_at = Clock::now() + tuning.typical_factor * typical_search + tuning.overdue_margin;
                while (!ring.wait_front_finished(time_to_wait(overdue_at))) {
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
                }
                committer.commit(ring, *result, term_capacity);
            }
            ring.pop();
        } else {
            assert(state.neighbour_flags[i] != 0 && "an unflagged point was never searched");
        }

        ++i;
        if (p >= 100.0) i = e.nref;  // half the points are done: the loop ends here
    }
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
