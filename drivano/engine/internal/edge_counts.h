// The bins of the squared distances of one vector to consecutive positions of a
// VectorTree, when those bins are known to lie within a few bins lo .. hi: each
// distance is compared with the bin edges between them instead of being looked up.
//
// edge(b) is the smallest double whose bin is at least b (bin_lookup.h), so a
// distance known to be in bins lo .. hi has the bin lo + (the number of edges
// lo+1 .. hi it reaches). The distances are computed as leaf_distances computes
// them (the bits of squared_distance), so the bins are those the scan gives.
#pragma once

#include <cstdint>

#include "drivano/engine/internal/vector_tree.h"

namespace drivano {

// The most edges one call compares with.
inline constexpr int most_compared_edges = 8;

// For the positions first .. first + count - 1, all of whose distances to `point`
// lie in bins lo .. lo + edge_count: adds 1 to counts[b - lo] for the bin b of each.
// edges[j] = edge(lo + 1 + j), j < edge_count <= most_compared_edges.
void count_by_edges(const VectorTree& tree, const double* point, std::int32_t first, std::int32_t count,
                    const double* edges, int edge_count, std::uint64_t* counts);

// The routines one by one, so that tests can hold each against the bin lookup.
enum class EdgeRoutine { scalar, avx };
bool edge_routine_available(EdgeRoutine routine);
void count_by_edges_with(EdgeRoutine routine, const VectorTree& tree, const double* point, std::int32_t first,
                         std::int32_t count, const double* edges, int edge_count, std::uint64_t* counts);

}  // namespace drivano
