// The tree path's vector kernels against the scan's arithmetic: the distances to a
// run of tree positions, bit for bit with squared_distance, and the bins counted by
// edge comparisons, equal to the bin lookup of those distances, for every routine
// the processor has, run lengths around the register widths and several dimensions.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "drivano/engine/internal/bin_lookup.h"
#include "drivano/engine/internal/edge_counts.h"
#include "drivano/engine/internal/embedding.h"
#include "drivano/engine/internal/leaf_distances.h"
#include "drivano/engine/internal/vector_tree.h"
#include "engine_fixtures.h"

namespace drivano {
namespace {

using testing_fixtures::embedding_of_series;

bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

std::vector<std::int32_t> all_vectors(const Embedding& e) {
    std::vector<std::int32_t> points(static_cast<std::size_t>(e.nref));
    std::iota(points.begin(), points.end(), 0);
    return points;
}

const int run_lengths[] = {0, 1, 3, 7, 8, 9, 15, 16, 17, 24, 31, 33, 64};

TEST(TreeKernels, LeafDistancesAreTheBitsOfSquaredDistance) {
    // Magnitudes over twelve decades: another order of the additions or a fused
    // multiply-add changes the last bits.
    const std::vector<double> x = testing_fixtures::spread_series(600, 5, 6.0);
    for (const LeafRoutine routine : {LeafRoutine::scalar, LeafRoutine::avx}) {
        if (!leaf_routine_available(routine)) continue;
        for (const int m : {1, 2, 5, 10, 17}) {
            const Embedding e = embedding_of_series(x, m, 3);
            const VectorTree tree(e, all_vectors(e), 8);
            const std::int32_t query = 41;
            std::vector<double> point(static_cast<std::size_t>(m));
            for (int k = 0; k < m; ++k) point[k] = x[query + k * 3];
            for (const int count : run_lengths) {
                const std::int32_t first = 11;
                std::vector<double> out(count + 1, -1.0);
                leaf_distances_with(routine, tree, point.data(), first, count, out.data());
                for (int n = 0; n < count; ++n) {
                    ASSERT_TRUE(same_bits(out[n], squared_distance(e, query, tree.index_at(first + n), 0)))
                        << "routine " << static_cast<int>(routine) << ", m " << m << ", count " << count << ", n " << n;
                }
                EXPECT_EQ(out[count], -1.0) << "written past the run";
            }
        }
    }
}

TEST(TreeKernels, EdgeComparisonsCountTheBinsOfTheLookup) {
    // A cloud of spread 1 seen from about 10 away: the distances of a run span a
    // few bins, as the runs of a node pair do.
    std::mt19937_64 generator(3);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<double> x(400);
    for (double& v : x) v = unit(generator);
    const BinLookup& lookup = BinLookup::instance();
    for (const EdgeRoutine routine : {EdgeRoutine::scalar, EdgeRoutine::avx}) {
        if (!edge_routine_available(routine)) continue;
        for (const int m : {1, 3, 5, 10}) {
            const Embedding e = embedding_of_series(x, m, 2);
            const VectorTree tree(e, all_vectors(e), 16);
            std::vector<double> point(static_cast<std::size_t>(m), 0.0);
            point[0] = 10.0;
            for (const int count : run_lengths) {
                const std::int32_t first = 5;
                std::vector<double> d2(static_cast<std::size_t>(std::max(count, 1)));
                leaf_distances_with(LeafRoutine::scalar, tree, point.data(), first, count, d2.data());
                int lo = correlation_bin_count;
                int hi = 0;
                std::array<std::uint64_t, correlation_bin_count> expected{};
                for (int n = 0; n < count; ++n) {
                    const int bin = lookup.bin(d2[n]);
                    ++expected[bin];
                    lo = std::min(lo, bin);
                    hi = std::max(hi, bin);
                }
                if (count == 0) lo = hi = 300;
                // The bins known to hold them: lo - 1 .. hi + 1, so that the outer
                // edges are compared and not reached or reached by all.
                const int from = lo - 1;
                const int edge_count = hi + 1 - from;
                ASSERT_LE(edge_count, most_compared_edges) << "m " << m;
                std::vector<double> edges;
                for (int b = from + 1; b <= from + edge_count; ++b) edges.push_back(lookup.edge(b));
                std::array<std::uint64_t, most_compared_edges + 1> counts{};
                counts[0] = 7;  // added to, not overwritten
                count_by_edges_with(routine, tree, point.data(), first, count, edges.data(), edge_count,
                                    counts.data());
                counts[0] -= 7;
                for (int j = 0; j <= edge_count; ++j) {
                    EXPECT_EQ(counts[j], expected[from + j])
                        << "routine " << static_cast<int>(routine) << ", m " << m << ", count " << count << ", bin "
                        << from + j;
                }
            }
        }
    }
}

}  // namespace
}  // namespace drivano
