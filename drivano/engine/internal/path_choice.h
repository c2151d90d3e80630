// Which path the fast engine takes for a run: the scan or the exact tree path.
//
// Both give the same bytes; they differ in speed. The scan costs about the same
// per examined pair at every size. The tree path settles more and more of its
// pairs by whole node pairs as the series grows, the more so the fewer components
// the vectors have, so its cost per pair falls with N and rises with m. Measured on
// the Lorenz series (J 11, mp 114, divergeT 300, bench/long_series_bench.cpp, the
// README's Long series), processor time per pair, tree against scan: m 5, all
// threads: 3.4 against 3.3 ns at N 10^5, 2.6 against 2.8 at 2*10^5, 2.9 against
// 3.5 at 3*10^5, 2.5 against 3.2 at 10^6; one thread at 3*10^5 2.6 against 2.7;
// N 3*10^5, all threads: m 3 1.7 against 2.4, m 7 3.2 against 3.0, m 10 4.6
// against 3.7.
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
