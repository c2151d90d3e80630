// The ranking of a series: an index heap sort that orders positions, not values.
#pragma once

#include <cstdint>
#include <span>

namespace surrogate {

// Fills index (as long as values, at most 32767 entries) so that
//   values[index[0]] <= values[index[1]] <= ... <= values[index[n-1]].
// The values are not moved. Equal values keep whatever relative order the heap
// sort gives them, so the result is fixed by the values alone.
void rank_index(std::span<const double> values, std::span<std::int16_t> index);

}  // namespace surrogate
