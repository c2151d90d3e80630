// The ranking of a series: an index heap sort that orders positions, not values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace surrogate {

// Series of up to this many values (every series the workbench once ranked) are
// ranked by an index heap sort, whose order of equal values the surrogates made of
// them keep; longer ones by a sort of (value, position) pairs, many times faster
// there, which puts equal values in the order of their positions.
inline constexpr std::size_t largest_heap_ranked = 32767;

// Fills index (as long as values) so that
//   values[index[0]] <= values[index[1]] <= ... <= values[index[n-1]].
// The values are not moved. Equal values keep the relative order the sort gives
// them (above), so the result is fixed by the values alone. Longer series take a
// temporary array of n (value, position) pairs.
void rank_index(std::span<const double> values, std::span<std::int32_t> index);

}  // namespace surrogate
