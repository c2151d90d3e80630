/*
 * Runs the main loop by one of three routes over the same state: the tree path when chosen, a
 * sequential loop for one thread, or the parallel loop. The sequential loop finishes each
 * unflagged point, flagging its neighbour and adding its terms, before the next begins, because
 * flags set earlier decide which later points are skipped.
 */
#include "drivano/engine/engine.h"

#include <cassert>
#include <memory>
#include <optional>
#include <vector>

#include "drivano/engine/internal/divergence_terms.h"
#include "drivano/engine/internal/embedding.h"
#include "drivano/engine/internal/loop_progress.h"
#include "drivano/engine/internal/parallel_loop.h"
#include "drivano/engine/internal/path_choice.h"
#include "drivano/engine/internal/point_search.h"
#include "drivano/engine/internal/poll_pacer.h"
#include "drivano/engine/internal/tree_engine.h"

namespace drivano {

namespace {

// The plain loop on the calling thread with the fast search; the pair counts stay
// in whole numbers until the loop ends.
LoopEnd sequential_loop(const Embedding& e, DivergenceState& state, ProgressMonitor& progress) {
    const auto counts = std::make_unique<PairCounts>();
    std::vector<double> block(search_block);
    open_progress(state, e.nref, progress);
    PollPacer pacer(progress);

    bool stopped = false;
    std::int32_t i = state.next_reference;
    while (i < e.nref && !stopped) {
        const double p = progress_percentage(state.processed_count, e.nref);
        if (pacer.poll_if_due(p)) stopped = true;  // this iteration is still finished

        if (state.neighbour_flags[i] == 0) {
            PacedSearchCheck check(pacer, p, stopped);
            const SearchOutcome found = search_reference_point(e, i, *counts, block.data(), &check);
            if (found.neighbour >= 0) {
                // A neighbour further on is skipped when the loop gets there: if point 2 chooses
                // 7, point 7 is not searched and does not raise processed_count.
                state.neighbour_flags[found.neighbour] = 1;
                follow_and_add(e, i, found.neighbour, state, 0);
            }
            state.processed_count = state.processed_count + 1;
        }

        ++i;
        if (p >= 100.0) i = e.nref;  // half the points are done: the loop ends here
    }
    // Needed after a stop as well: until this call the state lacks the pairs counted in this loop,
    // and saving it would lose them.
    counts->move_into(state.correlation_counts.data());

    if (!stopped) return LoopEnd::finished;
    // i is already past the finished point: Esc during point 41 normally records 42 as the place
    // to resume.
    record_stop(state, i, progress);
    return LoopEnd::stopped;
}

}  // namespace

LoopEnd compute_divergence_fast(const RunSpec& run, DivergenceState& state, ProgressMonitor& progress,
                                const EngineOptions& options) {
    assert(state_matches_run(run, state) && "the state was not made for this run");
    if (!state_matches_run(run, state)) return LoopEnd::finished;
    const Embedding e = embedding_of(run, state);
    if (chosen_path(e, options.path) == EnginePath::tree) {
        // An empty result hands the run on to the loops below.
        if (const std::optional<LoopEnd> end = tree_loop(e, state, progress, options.threads)) return *end;
    }
    if (options.threads <= 1) return sequential_loop(e, state, progress);
    return parallel_loop(e, state, progress, options.threads);
}

}  // namespace drivano
