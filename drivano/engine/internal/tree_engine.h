// The exact tree path of the engine for long series: the same result arrays as
// the scan (compute_divergence, engine.h), bit for bit, in far less than the
// scan's nref^2 / 2 distances.
//
// Three observations make it possible:
// - The nearest neighbour of a point does not depend on the neighbour flags (a
//   flagged point stays a candidate), so the neighbours of many points can be
//   searched at once, in a k-d tree of all delay vectors (tree_neighbour.h). Which
//   points are processed then follows from the flags in the order of the points,
//   as in the scan.
// - The histogram holds whole counts, which may be counted in any order: the pairs
//   of the processed points are counted by pairs of tree nodes
//   (tree_pair_counts.h).
// - The divergence sums are floating-point sums: their terms are added in the
//   order of the points, as in the scan.
//
// The loop takes the reference points in chunks, in order: the neighbours of a
// chunk's unflagged points on every thread, then the chunk's iterations in order
// (flags, processed count, progress polls) on the calling thread, then the
// divergence terms and the pair counts of the points it processed on every thread.
// A chunk takes a fraction of a second, so Esc stops the run within about a
// second. The stop rule: an Esc seen before or during the in-order walk of a chunk
// ends the walk after the iteration in which it was seen (at least the chunk's
// first); one seen later ends the run after the chunk. Either way every point up to
// the stop is complete, and next_reference is the point after the last iteration.
#pragma once

#include <optional>

#include "drivano/engine/divergence_state.h"
#include "drivano/engine/internal/embedding.h"
#include "drivano/engine/engine.h"
#include "drivano/engine/progress_monitor.h"

namespace drivano {

// Whether the tree path can take this embedding exactly: every value finite and
// far from overflow (so that the distance bounds hold), at most
// most_tree_dimensions components, and a bin lookup without logarithm fallbacks
// (so that the bin is a step function of the squared distance).
inline constexpr std::ptrdiff_t most_tree_dimensions = 64;
bool tree_path_suits(const Embedding& e);

// The loop from state.next_reference on the tree path with `threads` threads (the
// calling thread among them), for an embedding that tree_path_suits. Taken through
// compute_divergence_fast (engine.h) with EnginePath::tree. Nothing, with the state
// untouched, when the memory cannot hold the path's trees: the scan then runs.
std::optional<LoopEnd> tree_loop(const Embedding& e, DivergenceState& state, ProgressMonitor& progress,
                                 unsigned threads);

}  // namespace drivano
