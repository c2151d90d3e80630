#include "vortelix/surrogate/rank_index.h"

#include <cassert>

namespace surrogate {

// Heap sort of positions with 0-based children 2i + 1 and 2i + 2. The first phase
// (l > 0) sifts each parent down to build a heap whose root is the position of the
// largest value; the second moves the root behind the shrinking heap (ir) and
// sifts the displaced position down again.
void rank_index(std::span<const double> values, std::span<std::int16_t> index) {
    assert(index.size() == values.size() && values.size() <= 32767 && "one 16-bit index per value");
    const int n = static_cast<int>(values.size());
    for (int j = 0; j < n; ++j) index[j] = static_cast<std::int16_t>(j);
    if (n < 2) return;

    int l = n / 2;
    int ir = n - 1;
    for (;;) {
        std::int16_t t;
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
        int i = l;
        int j = 2 * l + 1;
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

}  // namespace surrogate
