#include "drivano/engine/internal/tree_engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

#include "common/allocation.h"
#include "drivano/engine/internal/bin_lookup.h"
#include "drivano/engine/internal/divergence_terms.h"
#include "drivano/engine/internal/loop_progress.h"
#include "drivano/engine/internal/parallel_tasks.h"
#include "drivano/engine/internal/point_search.h"
#include "drivano/engine/internal/poll_pacer.h"
#include "drivano/engine/internal/tree_neighbour.h"
#include "drivano/engine/internal/tree_pair_counts.h"
#include "drivano/engine/internal/vector_tree.h"

namespace drivano {

namespace {

using Clock = std::chrono::steady_clock;

// Values beyond this could make a squared distance overflow, where the bounds of
// distance_bounds.h would no longer hold.
constexpr double largest_tree_value = 1e100;

constexpr int leaf_size = 32;
// The processed points of a chunk are sparse among all vectors: their tree goes
// down to small leaves, so that a query node is narrow enough to settle against
// the far nodes of all vectors.
constexpr int query_leaf_size = 4;
constexpr std::int32_t neighbour_batch = 64;   // searches per task
constexpr std::int32_t window_batch = 256;     // points per task of window pairs
constexpr std::size_t term_budget = std::size_t{4} << 20;  // divergence terms held at once
// A chunk's length in reference points adapts to take about this long, so that Esc
// is answered within about a second; its first guess is small.
constexpr double chunk_seconds = 0.3;
constexpr std::int32_t first_chunk_length = 2048;
constexpr std::int32_t shortest_chunk_length = 256;

struct Processed {
    std::int32_t point;
    std::int32_t neighbour;  // -1: none nearer than the initial bound
};

std::vector<std::int32_t> all_points(std::int32_t nref) {
    std::vector<std::int32_t> points(static_cast<std::size_t>(nref));
    std::iota(points.begin(), points.end(), 0);
    return points;
}

class TreeLoop {
public:
    TreeLoop(const Embedding& e, DivergenceState& state, ProgressMonitor& progress, unsigned threads)
        : e_(e), state_(state), pacer_(progress), threads_(std::max(1u, threads)),
          tree_(e, all_points(e.nref), leaf_size), tallies_(threads_), blocks_(threads_) {
        for (unsigned w = 0; w < threads_; ++w) {
            searches_.emplace_back(e_, tree_);
            blocks_[w].resize(search_block);
        }
    }

    // The loop from next_reference; true when Esc stopped it, with next_reference
    // still to be recorded (the point after the last iteration is returned in `i`).
    bool run(std::int32_t& i) {
        i = state_.next_reference;
        const std::int32_t last_count = last_processed_count(state_.processed_count, e_.nref);
        std::int32_t chunk_length = first_chunk_length;
        while (i < e_.nref && !stopped_) {
            const auto start = Clock::now();
            const std::int32_t chunk_end = search_chunk(i, chunk_length, last_count);
            walk_chunk(i, chunk_end);
            add_divergence_terms_in_order();
            count_pairs_of_processed();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            const double scale = std::clamp(chunk_seconds / std::max(seconds, 1e-6), 0.5, 4.0);
            chunk_length = std::max(shortest_chunk_length, static_cast<std::int32_t>(std::min<double>(
                                                                 chunk_length * scale, e_.nref)));
        }
        return stopped_;
    }

private:
    double percentage() const { return progress_percentage(state_.processed_count, e_.nref); }
    void poll(double p) {
        if (pacer_.poll_if_due(p)) stopped_ = true;
    }

    // Searches the neighbours of the unflagged points from `begin` on, no more than
    // the loop can still process; returns the end of the chunk, every unflagged point
    // before which has its neighbour in neighbours_.
    std::int32_t search_chunk(std::int32_t begin, std::int32_t length, std::int32_t last_count) {
        const std::int32_t may_process = last_count + 1 - state_.processed_count;
        std::int32_t end = std::min<std::int32_t>(e_.nref, begin + length);
        searched_.clear();
        for (std::int32_t j = begin; j < end && static_cast<std::int32_t>(searched_.size()) < may_process; ++j) {
            if (state_.neighbour_flags[j] == 0) searched_.push_back(j);
        }
        if (static_cast<std::int32_t>(searched_.size()) == may_process && may_process > 0) end = searched_.back() + 1;
        chunk_begin_ = begin;
        neighbours_.assign(static_cast<std::size_t>(end - begin), -1);

        const double p = percentage();
        const std::int64_t tasks = (static_cast<std::int64_t>(searched_.size()) + neighbour_batch - 1) / neighbour_batch;
        run_tasks(
            threads_, tasks,
            [&](std::int64_t task, unsigned worker) {
                const std::size_t first = static_cast<std::size_t>(task) * neighbour_batch;
                const std::size_t last = std::min(searched_.size(), first + neighbour_batch);
                for (std::size_t k = first; k < last; ++k) {
                    const std::int32_t j = searched_[k];
                    neighbours_[j - chunk_begin_] = searches_[worker].nearest(j);
                }
            },
            [&] { poll(p); });
        return end;
    }

    // The iterations of the chunk in order, as the scan makes them: a poll at the
    // start of each, the unflagged points processed. Ends after the iteration in
    // which Esc was seen (an Esc seen while searching stops after the first).
    void walk_chunk(std::int32_t& i, std::int32_t end) {
        processed_.clear();
        while (i < end) {
            const double p = percentage();
            poll(p);  // this iteration is still finished
            if (state_.neighbour_flags[i] == 0) {
                const std::int32_t nn = neighbours_[i - chunk_begin_];
                if (nn >= 0) state_.neighbour_flags[nn] = 1;
                processed_.push_back({i, nn});
                state_.processed_count = static_cast<decltype(state_.processed_count)>(state_.processed_count + 1);
            }
            ++i;
            if (p >= 100.0) {
                i = e_.nref;  // half the points are done: the loop ends here
                return;
            }
            if (stopped_) return;
        }
    }

    // The divergence terms of the processed points: computed on every thread, added
    // in the order of the points (a budget of terms at a time).
    void add_divergence_terms_in_order() {
        std::size_t from = 0;
        while (from < processed_.size()) {
            // The batch: points from `from` on whose terms fit the budget together.
            offsets_.assign(1, 0);
            std::size_t to = from;
            while (to < processed_.size()) {
                const Processed& point = processed_[to];
                const std::size_t steps =
                    point.neighbour < 0 ? 0 : static_cast<std::size_t>(followed_steps(e_, point.point, point.neighbour));
                if (to > from && offsets_.back() + steps > term_budget) break;
                offsets_.push_back(offsets_.back() + steps);
                ++to;
            }
            if (offsets_.back() > term_budget) {
                // One point with more terms than the budget: on this thread, in pieces.
                follow_and_add(e_, processed_[from].point, processed_[from].neighbour, state_, 0);
                from = to;
                continue;
            }
            terms_.resize(offsets_.back());
            const double p = percentage();
            const std::int64_t tasks = (static_cast<std::int64_t>(to - from) + neighbour_batch - 1) / neighbour_batch;
            run_tasks(
                threads_, tasks,
                [&](std::int64_t task, unsigned) {
                    const std::size_t first = from + static_cast<std::size_t>(task) * neighbour_batch;
                    const std::size_t last = std::min(to, first + neighbour_batch);
                    for (std::size_t k = first; k < last; ++k) {
                        const Processed& point = processed_[k];
                        if (point.neighbour < 0) continue;
                        const std::size_t at = offsets_[k - from];
                        compute_divergence_terms(e_, point.point, point.neighbour, terms_.data() + at,
                                                 static_cast<std::int32_t>(offsets_[k - from + 1] - at));
                    }
                },
                [&] { poll(p); });
            for (std::size_t k = from; k < to; ++k) {
                const std::size_t at = offsets_[k - from];
                add_divergence_terms(state_, terms_.data() + at, static_cast<std::int32_t>(offsets_[k - from + 1] - at));
            }
            from = to;
        }
    }

    // The histogram of the processed points: node pairs against the tree of all
    // vectors, less the pairs inside each point's exclusion window.
    void count_pairs_of_processed() {
        if (processed_.empty()) return;
        std::vector<std::int32_t> points;
        points.reserve(processed_.size());
        for (const Processed& point : processed_) points.push_back(point.point);
        const VectorTree queries(e_, std::move(points), query_leaf_size);
        const DualTreeCounter counter(e_, queries, tree_);
        const std::int32_t piece_points =
            std::max<std::int32_t>(leaf_size, queries.size() / static_cast<std::int32_t>(8 * threads_));
        const std::vector<std::int32_t> pieces = queries.pieces(piece_points);
        const auto piece_count = static_cast<std::int64_t>(pieces.size());
        const std::int64_t window_tasks =
            (static_cast<std::int64_t>(processed_.size()) + window_batch - 1) / window_batch;

        const double p = percentage();
        run_tasks(
            threads_, piece_count + window_tasks,
            [&](std::int64_t task, unsigned worker) {
                TreeTally& tally = tallies_[worker];
                if (task < piece_count) {
                    counter.count_piece(pieces[static_cast<std::size_t>(task)], tally);
                    return;
                }
                const std::size_t first = static_cast<std::size_t>(task - piece_count) * window_batch;
                const std::size_t last = std::min(processed_.size(), first + window_batch);
                for (std::size_t k = first; k < last; ++k) {
                    count_window_pairs(e_, processed_[k].point, tally, blocks_[worker].data());
                }
                tally.settle();
            },
            [&] { poll(p); });
        add_tallies(tallies_.data(), tallies_.size(), state_.correlation_counts.data());
        for (TreeTally& tally : tallies_) {
            tally.counted.fill(0);
            tally.excluded.fill(0);
        }
    }

    const Embedding& e_;
    DivergenceState& state_;
    PollPacer pacer_;
    const unsigned threads_;
    const VectorTree tree_;
    std::vector<TreeNeighbourSearch> searches_;
    std::vector<TreeTally> tallies_;
    std::vector<std::vector<double>> blocks_;
    bool stopped_ = false;

    std::int32_t chunk_begin_ = 0;
    std::vector<std::int32_t> searched_;    // the chunk's points whose neighbours are searched
    std::vector<std::int32_t> neighbours_;  // by point - chunk_begin_
    std::vector<Processed> processed_;      // the chunk's processed points, in order
    std::vector<std::size_t> offsets_;      // of each point's terms in terms_
    std::vector<double> terms_;
};

}  // namespace

bool tree_path_suits(const Embedding& e) {
    if (e.m < 1 || e.m > most_tree_dimensions || e.nref < 1) return false;
    if (!BinLookup::instance().every_cell_regular()) return false;
    const std::ptrdiff_t n = e.nref + (e.m - 1) * e.J;
    for (std::ptrdiff_t k = 0; k < n; ++k) {
        if (!(std::fabs(e.x[k]) <= largest_tree_value)) return false;  // NaN fails too
    }
    return true;
}

std::optional<LoopEnd> tree_loop(const Embedding& e, DivergenceState& state, ProgressMonitor& progress,
                                 unsigned threads) {
    // The tree of all vectors is the path's one large array, and nothing of the
    // state has changed while it is built.
    auto loop = common::unless_out_of_memory([&] { return std::make_unique<TreeLoop>(e, state, progress, threads); },
                                             [] { return std::unique_ptr<TreeLoop>(); });
    if (!loop) return std::nullopt;
    open_progress(state, e.nref, progress);
    std::int32_t i = state.next_reference;
    const bool stopped = loop->run(i);
    loop.reset();  // the trees and tallies go before the stop is recorded
    if (!stopped) return LoopEnd::finished;
    record_stop(state, i, progress);
    return LoopEnd::stopped;
}

}  // namespace drivano
