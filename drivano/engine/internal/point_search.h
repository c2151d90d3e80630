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

// Takes back from `counts` the pairs that a search of i counted for its first
// `counted` candidates (SearchOutcome::counted), by computing the same distances
// again: a search whose point is not committed is thus removed exactly, wherever it
// was counted.
void take_back_pairs(const Embedding& e, std::int32_t i, std::int32_t counted, PairCounts& counts, double* block);

}  // namespace drivano
