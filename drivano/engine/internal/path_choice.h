// Which path the fast engine takes for a run: the scan or the exact tree path.
//
// Both give the same bytes; they differ in speed. The scan costs about the same
// per examined pair at every size. The tree path settles more and more of its
// pairs by whole node pairs as the series grows, the more so the fewer components
// the vectors have, so its cost per pair falls with N and rises with m. The bounds
// below follow the processor time per pair measured on the Lorenz series (J 11,
// mp 114, divergeT 300) with bench/long_series_bench.cpp; the README's Long series
// gives the figures: at m 5 the tree path uses less from 3*10^5 points on, at m 10
// the scan does at every size measured.
#pragma once

#include <cstddef>
#include <cstdint>

#include "drivano/engine/engine.h"
#include "drivano/engine/internal/embedding.h"

namespace drivano {

// by_size takes the tree path from this many reference points on, for vectors of
// at most this many components.
inline constexpr std::int32_t tree_path_from_reference_points = 300000;
inline constexpr std::ptrdiff_t tree_path_most_components = 5;
// ... and up to this many: the trees take about 60 bytes per point (half a
// gigabyte here) beyond what the memory check before a run (create_divergence_state)
// plans for. A run whose trees the memory cannot hold runs the scan (tree_loop).
inline constexpr std::int32_t tree_path_to_reference_points = std::int32_t{1} << 23;

// The path a run takes: the one asked for, or what by_size chooses; the tree path
// only where it suits the embedding (tree_path_suits, tree_engine.h), else the scan.
EnginePath chosen_path(const Embedding& e, EnginePath asked);

}  // namespace drivano
