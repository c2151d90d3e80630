#include "drivano/parallel_engine.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <chrono>
#include <cstdint>

#include "drivano/divergence_terms.h"
#include "drivano/loop_progress.h"
#include "drivano/poll_pacer.h"
#include "drivano/search_ring.h"

namespace drivano {

namespace {

// Searches in flight per worker: enough that no worker waits while the front
// point is committed, few enough that little is discarded at the end.
constexpr int slots_per_worker = 4;
constexpr int fewest_slots = 8;
constexpr int most_slots = 1024;
// Memory for the divergence terms computed ahead, over all slots.
constexpr std::size_t term_budget_bytes = std::size_t{2} << 20;
constexpr std::int32_t fewest_terms_per_slot = 64;
// How long the calling thread waits for a search before it looks at the clock again.
constexpr std::chrono::milliseconds wait_slice{5};

// The processed count at whose iteration the loop ends: the smallest c >= from with
// p(c) >= 100.
std::int32_t last_processed_count(std::int32_t from, std::int32_t nref) {
    std::int32_t c = from;
    while (progress_percentage(c, nref) < 100.0) ++c;
    return c;
}

struct Committer {
    const Embedding& e;
    DivergenceState& state;
    std::array<std::uint64_t, correlation_bin_count> pair_counts{};  // of committed points only

    // Point i is processed: what the plain loop does for it, from the slot.
    void commit(SearchRing& ring, const SearchSlot& slot) {
        for (int b = 0; b < correlation_bin_count; ++b) pair_counts[b] += slot.pair_counts[b];
        const std::int32_t nn = slot.outcome.neighbour;
        if (nn >= 0) {
            state.neighbour_flags[nn] = 1;
            ring.cancel(nn);  // a search of nn in flight is now of no use
            add_divergence_terms(state, slot.terms, slot.term_count);
            if (slot.term_count == ring.term_capacity()) follow_and_add(e, slot.point, nn, state, slot.term_count);
        }
        state.processed_count = static_cast<std::int16_t>(state.processed_count + 1);
    }

    // Whole numbers below 2^53: the doubles of the state take them exactly.
    void move_counts_into_state() {
        for (int b = 0; b < correlation_bin_count; ++b) {
            state.correlation_counts[b] += static_cast<double>(pair_counts[b]);
            pair_counts[b] = 0;
        }
    }
};

}  // namespace

LoopEnd parallel_loop(const Embedding& e, DivergenceState& state, ProgressMonitor& progress, unsigned threads) {
    const int slot_count = std::clamp(static_cast<int>(threads) * slots_per_worker, fewest_slots, most_slots);
    const std::int32_t term_capacity = std::min<std::int32_t>(
        e.divergeT + 1,
        std::max<std::int32_t>(fewest_terms_per_slot,
                               static_cast<std::int32_t>(term_budget_bytes / sizeof(double) / slot_count)));
    const std::int32_t last_count = last_processed_count(state.processed_count, e.nref);

    Committer committer{e, state};
    {
        SearchRing ring(e, threads, slot_count, term_capacity);
        open_progress(state, e.nref, progress);
        PollPacer pacer(progress);

        bool stopped = false;
        std::int32_t i = state.next_reference;
        std::int32_t next_to_search = i;
        while (i < e.nref && !stopped) {
            const double p = progress_percentage(state.processed_count, e.nref);
            if (pacer.poll_if_due(p)) stopped = true;  // this iteration is still finished

            // Ahead: the next unflagged points, no more than the loop can still process
            // (this iteration's point and up to last_count - processed_count after it).
            const int may_process = last_count + 1 - state.processed_count;
            const int pushed_before = ring.in_flight();
            while (next_to_search < e.nref && ring.in_flight() < std::min(ring.capacity(), may_process)) {
                if (state.neighbour_flags[next_to_search] == 0) ring.push(next_to_search);
                ++next_to_search;
            }
            if (ring.in_flight() != pushed_before) ring.publish();

            // Every unflagged point at or after i was unflagged when it was passed
            // above, so it is in the ring; a point not at the front was flagged then.
            if (ring.in_flight() > 0 && ring.front().point == i) {
                if (state.neighbour_flags[i] != 0) ring.cancel(i);  // flagged since: discard
                while (!ring.wait_front_done(wait_slice)) {
                    if (pacer.poll_if_due(p)) stopped = true;
                }
                if (state.neighbour_flags[i] == 0) committer.commit(ring, ring.front());
                ring.pop();
            } else {
                assert(state.neighbour_flags[i] != 0 && "an unflagged point was never searched");
            }

            ++i;
            if (p >= 100.0) i = e.nref;  // half the points are done: the loop ends here
        }
        if (stopped) record_stop(state, i, progress);
        committer.move_counts_into_state();
        if (!stopped) return LoopEnd::finished;
    }
    return LoopEnd::stopped;
}

}  // namespace drivano
