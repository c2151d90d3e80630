#include "drivano/engine/internal/point_search.h"

#include <algorithm>
#include <array>
#include <optional>

#include "drivano/engine/internal/distance_block.h"

namespace drivano {

namespace {

// The nearest candidate so far and its visiting position.
struct Nearest {
    double squared_distance = initial_best;
    std::int64_t position = 0;
    std::int32_t index = -1;

    // The plain loop's d2 < best, extended to "or equal and visited earlier", which
    // only matters once a candidate has been taken.
    void consider(double d2, std::int64_t visit_position, std::int32_t s) {
        if (d2 < squared_distance || (d2 == squared_distance && index >= 0 && visit_position < position)) {
            squared_distance = d2;
            position = visit_position;
            index = s;
        }
    }
};

// One ascending run of candidates first .. end-1: `half` is 0 below i and 1 above,
// `pass_origin` the index where pass 0 starts (0 below, i + mp above).
struct CandidateRun {
    std::int32_t first;
    std::int32_t end;
    std::int32_t half;
    std::int64_t pass_origin;  // i + mp may pass 2^31 - 1

    std::int64_t position_of(std::int32_t s) const {
        const std::int64_t pass = (s - pass_origin) & (candidate_stride - 1);
        return ((pass * 2 + half) << 32) | static_cast<std::uint32_t>(s);
    }
};

// The two ascending runs of the eligible candidates of i. Below i the gap must
// exceed mp; above i a gap of exactly mp is allowed, but i is never a candidate of
// itself (mp = 0): the upper run then begins at i + 1, its passes still counted
// from i.
struct CandidateRuns {
    CandidateRun run[2];
    CandidateRuns(const Embedding& e, std::int32_t i)
        : run{{0, i > e.mp ? i - e.mp : 0, 0, 0}, {upper_first(e, i), e.nref, 1, std::int64_t{i} + e.mp}} {}
    // In 64 bits, then kept at most nref (an empty run): i + mp may pass 2^31 - 1.
    static std::int32_t upper_first(const Embedding& e, std::int32_t i) {
        return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{i} + std::max(e.mp, 1), e.nref));
    }
};

// Searches the candidates from .. to-1 of one run of point i in blocks, counting
// them and keeping the nearest; false when the check abandoned the search (the
// block before the check is counted).
bool search_stretch(const Embedding& e, std::int32_t i, const CandidateRun& run, std::int64_t from, std::int64_t to,
                    PairCounts& counts, double* block, Nearest& nearest, std::int32_t& counted, SearchCheck* check) {
    // Blocks in 64 bits: first + search_block may pass 2^31 - 1.
    for (std::int64_t block_start = from; block_start < to; block_start += search_block) {
        const auto first = static_cast<std::int32_t>(block_start);
        const int n = static_cast<int>(std::min<std::int64_t>(search_block, to - block_start));
        const double low = squared_distances_to_run(e, i, first, n, block);
        count_pairs(block, n, counts, count_one);
        counted += n;
        if (low < nearest.squared_distance || (low == nearest.squared_distance && nearest.index >= 0)) {
            // Only candidates at the block's smallest distance can be taken: after
            // them, every other one is farther than the nearest.
            for (std::ptrdiff_t k = next_equal(block, 0, n, low); k < n; k = next_equal(block, k + 1, n, low)) {
                const std::int32_t s = first + static_cast<std::int32_t>(k);
                nearest.consider(low, run.position_of(s), s);
            }
        }
        if (check && !check->keep_searching(static_cast<std::int64_t>(n) * e.m)) return false;
    }
    return true;
}

// The values of the series a tile's candidates read: (m-1)J beyond the tile's own,
// or m separate stretches when the components lie farther apart than that.
constexpr std::int64_t tile_budget_values = std::int64_t{32} << 10;  // 256 KiB of the core's 512 KiB

}  // namespace

std::int32_t candidates_per_tile(const Embedding& e) {
    const std::int64_t spread = (e.m - 1) * e.J;
    const std::int64_t overlapping = tile_budget_values - spread;  // one stretch of tile + spread values
    const std::int64_t separate = tile_budget_values / std::max<std::ptrdiff_t>(e.m, 1);  // m stretches
    const std::int64_t tile = std::max(overlapping, separate) / search_block * search_block;
    return static_cast<std::int32_t>(std::max<std::int64_t>(tile, search_block));
}

SearchOutcome search_reference_point(const Embedding& e, std::int32_t i, PairCounts& counts, double* block,
                                     SearchCheck* check) {
    Nearest nearest;
    std::int32_t counted = 0;
    for (const CandidateRun& run : CandidateRuns(e, i).run) {
        if (!search_stretch(e, i, run, run.first, run.end, counts, block, nearest, counted, check)) {
            return SearchOutcome{nearest.index, true, counted};
        }
    }
    return SearchOutcome{nearest.index, false, counted};
}

void search_reference_points(const Embedding& e, const std::int32_t* points, int count, PairCounts& counts,
                             double* block, SearchCheck* const* checks, SearchOutcome* outcomes, std::int32_t tile) {
    struct Member {
        CandidateRuns runs;
        Nearest nearest;
    };
    std::array<std::optional<Member>, most_grouped_points> members;
    for (int k = 0; k < count; ++k) {
        members[k].emplace(Member{CandidateRuns(e, points[k]), Nearest{}});
        outcomes[k] = SearchOutcome{};
    }
    // Tiles in 64 bits: tile_start + tile may pass 2^31 - 1.
    for (std::int64_t tile_start = 0; tile_start < e.nref; tile_start += tile) {
        const std::int64_t tile_end = std::min<std::int64_t>(tile_start + tile, e.nref);
        for (int k = 0; k < count; ++k) {
            if (outcomes[k].abandoned) continue;
            Member& member = *members[k];
            for (const CandidateRun& run : member.runs.run) {
                const std::int64_t from = std::max<std::int64_t>(run.first, tile_start);
                const std::int64_t to = std::min<std::int64_t>(run.end, tile_end);
                if (from >= to) continue;
                if (!search_stretch(e, points[k], run, from, to, counts, block, member.nearest, outcomes[k].counted,
                                    checks[k])) {
                    outcomes[k].abandoned = true;
                    break;
                }
            }
        }
    }
    for (int k = 0; k < count; ++k) outcomes[k].neighbour = members[k]->nearest.index;
}

void take_back_pairs(const Embedding& e, std::int32_t i, std::int32_t counted, PairCounts& counts, double* block) {
    for (const CandidateRun& run : CandidateRuns(e, i).run) {
        // The same blocks as the search: each distance is the same bits in any block.
        for (std::int64_t block_start = run.first; block_start < run.end && counted > 0; block_start += search_block) {
            const auto first = static_cast<std::int32_t>(block_start);
            const int n = std::min<std::int32_t>({search_block, run.end - first, counted});
            squared_distances_to_run(e, i, first, n, block);
            count_pairs(block, n, counts, take_back_one);
            counted -= n;
        }
    }
}

}  // namespace drivano
