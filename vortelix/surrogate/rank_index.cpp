#include "vortelix/surrogate/rank_index.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

namespace surrogate {

namespace {

// Heap sort of positions with 0-based children 2i + 1 and 2i + 2. The first phase
// (l > 0) sifts each parent down to build a heap whose root is the position of the
// largest value; the second moves the root behind the shrinking heap (ir) and
// sifts the displaced position down again.
void heap_sort_positions(std::span<const double> values, std::span<std::int32_t> index) {
    const int n = static_cast<int>(values.size());
    for (int j = 0; j < n; ++j) index[j] = j;
    if (n < 2) return;

    int l = n / 2;
    int ir = n - 1;
    for (;;) {
        std::int32_t t;
        if (l > 0) {
            --l;
            t = index[l];
        } else {
            t = index[ir];
            index[ir] = index[0];
            if (--ir == 0) {
                index[0] = t;
                return;
            }
        }
        const double q = values[t];
        // 64-bit child positions: 2j + 1 may pass the largest 32-bit count.
        std::int64_t i = l;
        std::int64_t j = 2 * static_cast<std::int64_t>(l) + 1;
        while (j <= ir) {
            if (j < ir && values[index[j]] < values[index[j + 1]]) ++j;
            if (!(q < values[index[j]])) break;
            index[i] = index[j];
            i = j;
            j = 2 * j + 1;
        }
        index[i] = t;
    }
}

// The values paired with their positions and sorted as pairs: equal values in the
// order of their positions. The pairs lie side by side, so the sort reads memory
// in order, where the heap sort's jumps between positions miss the cache once the
// series outgrows it.
void pair_sort_positions(std::span<const double> values, std::span<std::int32_t> index) {
    std::vector<std::pair<double, std::int32_t>> pairs(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) pairs[i] = {values[i], static_cast<std::int32_t>(i)};
    std::sort(pairs.begin(), pairs.end());
    for (std::size_t j = 0; j < pairs.size(); ++j) index[j] = pairs[j].second;
}

}  // namespace

void rank_index(std::span<const double> values, std::span<std::int32_t> index) {
    assert(index.size() == values.size() && values.size() <= 0x7FFFFFFF && "one 32-bit index per value");
    if (values.size() <= largest_heap_ranked) {
        heap_sort_positions(values, index);
    } else {
        pair_sort_positions(values, index);
    }
}

}  // namespace surrogate
