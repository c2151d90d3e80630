// The neighbour search of one reference point, without a logarithm per pair: every
// eligible candidate's squared distance is counted into a histogram through the
// bin lookup, and the nearest candidate is kept exactly as the four interleaved
// passes of the plain loop would keep it.
//
// The candidates are computed in ascending runs (all of 0 .. i-mp-1, then all of
// i+mp .. nref-1) instead of pass by pass. The pair counts do not depend on the
// order. For the neighbour, the plain loop keeps the first candidate, in visiting
// order, that is strictly nearer than everything before it and than 1e11: that is
// the candidate of smallest distance, and among equal distances the one visited
// first. Its visiting position is (pass, half, index) with the pass s mod 4 below i
// and (s - i - mp) mod 4 above, the lower half before the upper; comparing these
// keys on equal distances gives the same neighbour.
#pragma once

#include <cstdint>

#include "drivano/engine/divergence_state.h"
#include "drivano/engine/internal/embedding.h"
#include "drivano/engine/internal/pair_counts.h"

namespace drivano {

// Asked between blocks of candidates: `work` is the number of distance terms
// (candidates times m) since the last call. Returning false abandons the search.
class SearchCheck {
public:
    virtual ~SearchCheck() = default;
    virtual bool keep_searching(std::int64_t work) = 0;
};

struct SearchOutcome {
    std::int32_t neighbour = -1;  // -1: no candidate nearer than 1e11
    bool abandoned = false;       // a check returned false; counts are incomplete
    std::int32_t counted = 0;     // candidates counted, the first ones in search order
};

// Candidates per block: the distances of a block sit in a buffer of this size.
inline constexpr int search_block = 512;

// Searches reference point i: counts every eligible pair into `counts` and returns
// its nearest neighbour. `block` holds search_block doubles; `check` may be null.
SearchOutcome search_reference_point(const Embedding& e, std::int32_t i, PairCounts& counts, double* block,
                                     SearchCheck* check);

// The searches of several reference points at once, for a long series: the
// candidates are swept in tiles small enough to stay in the core's cache, and
// every point of the group takes its candidates of a tile before the next tile is
// read, so the series comes from memory once per group instead of once per point.
// Each point's outcome is the one search_reference_point gives it: the pairs are
// the same, the neighbour is chosen by visiting position, not by the order of the
// computation, and a point's counted candidates are always the first ones in its
// search order (the tiles ascend, and all lower candidates lie below the upper
// ones), so take_back_pairs takes back an abandoned one exactly.
inline constexpr int most_grouped_points = 8;

// Candidates per tile: as many as keep the tile's values (the candidates'
// components spread over (m-1)J more values) within a share of the core's cache,
// at least one block.
std::int32_t candidates_per_tile(const Embedding& e);

// Searches points[0 .. count-1] (count <= most_grouped_points), counting into
// `counts`, into outcomes[0 .. count-1]. checks[k] (may be null) is asked between
// the blocks of point k; a point whose check returns false is left out of the
// later tiles. `tile` is candidates_per_tile(e) unless a test asks for less.
void search_reference_points(const Embedding& e, const std::int32_t* points, int count, PairCounts& counts,
                             double* block, SearchCheck* const* checks, SearchOutcome* outcomes, std::int32_t tile);

// Takes back from `counts` the pairs that a search of i counted for its first
// `counted` candidates (SearchOutcome::counted), by computing the same distances
// again: a search whose point is not committed is thus removed exactly, wherever it
// was counted.
void take_back_pairs(const Embedding& e, std::int32_t i, std::int32_t counted, PairCounts& counts, double* block);

}  // namespace drivano
