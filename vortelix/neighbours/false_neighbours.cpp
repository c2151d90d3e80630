/*
 * Counts, for each embedding dimension, how many close neighbours move apart once the next delay
 * component is added. The number of usable vectors per dimension is settled first, as it also
 * weighs the progress. Each dimension then gets its own neighbour tree, which is searched once per
 * vector. The resulting counts are what first_dimension_below reads.
 */
#include "vortelix/neighbours/false_neighbours.h"

#include <algorithm>
#include <cmath>

#include "vortelix/neighbours/neighbour_tree.h"

namespace neighbours {

namespace {

// Progress is reported every this many points.
constexpr std::int32_t report_interval = 2048;

// With 1000 points, m = 3 and a delay of 10 this gives 970: the last vector, 969, reaches its
// fourth component at 999, the last point. A short series makes it negative, which the caller
// raises to 0. The product is formed in 64 bits so that a long delay cannot overflow it.
std::int64_t vectors_of_dimension(std::int64_t points, int dimension, std::int32_t delay) {
    return points - static_cast<std::int64_t>(dimension) * delay;
}

}  // namespace

// Divides by the number of values, not by one less.
double standard_deviation(std::span<const double> x) {
    if (x.size() < 2) return 0.0;
    double mean = 0;
    for (double v : x) mean += v;
    mean /= static_cast<double>(x.size());
    double squares = 0;
    for (double v : x) squares += (v - mean) * (v - mean);
    return std::sqrt(squares / static_cast<double>(x.size()));
}

std::vector<FalseNeighbourCount> false_nearest_neighbours(std::span<const double> x,
                                                          const FalseNeighbourSettings& settings,
                                                          const ProgressReport& report) {
    const int largest = std::max(settings.largest_dimension, 0);
    std::vector<FalseNeighbourCount> counts(largest);
    const auto points = static_cast<std::int64_t>(x.size());
    const bool comparable = settings.delay >= 1 && settings.ratio > 0;
    for (int m = 1; m <= largest; ++m) {
        counts[m - 1].dimension = m;
        if (comparable) counts[m - 1].vectors = std::max<std::int64_t>(vectors_of_dimension(points, m, settings.delay), 0);
    }
    if (!comparable) return counts;

    // The ratio is above 0 here, since the return above has ended every other case.
    const double closest = standard_deviation(x) / settings.ratio;
    // The work of each dimension is its number of vectors.
    double total_work = 0, work_done = 0;
    for (const FalseNeighbourCount& c : counts) total_work += static_cast<double>(c.vectors);
    auto progress = [&](double done) {
        if (report) report(total_work > 0 ? 100.0 * done / total_work : 100.0);
    };

    for (int m = 1; m <= largest; ++m) {
        FalseNeighbourCount& c = counts[m - 1];
        // A single vector has no other to be compared with, so the dimension keeps zero tested
        // points.
        if (c.vectors < 2) continue;
        const auto count = static_cast<std::int32_t>(std::min<std::int64_t>(c.vectors, INT32_MAX));
        const NeighbourTree tree(DelayVectors{x, m, settings.delay, count});
        const std::int64_t added = static_cast<std::int64_t>(m) * settings.delay;  // offset of component m + 1
        for (std::int32_t i = 0; i < count; ++i) {
            if (i % report_interval == 0) progress(work_done + i);
            // Only a neighbour closer than sigma / R is tested, so the search looks no farther.
            const std::optional<Neighbour> r = tree.nearest(i, settings.mean_period, closest);
            if (!r) continue;
            ++c.tested;
            // The test multiplies instead of dividing, so a distance of 0 needs no special case:
            // any gap then counts as false. With R = 10 and a distance of 0.02, the gap must
            // exceed 0.2.
            if (std::abs(x[i + added] - x[r->index + added]) > settings.ratio * r->distance) ++c.false_neighbours;
        }
        work_done += count;
    }
    // Reports inside the loop come only at the start of a block of points, so this one brings the
    // progress to 100.
    progress(total_work);
    return counts;
}

// Relies on the counts standing in ascending order of m. The threshold is a share, 0.01 for 1%,
// and a fraction equal to it does not pass. Dimensions without a tested point are skipped, but
// well_founded is not consulted.
std::optional<int> first_dimension_below(std::span<const FalseNeighbourCount> counts, double threshold) {
    for (const FalseNeighbourCount& c : counts) {
        const std::optional<double> f = c.fraction();
        if (f && *f < threshold) return c.dimension;
    }
    return std::nullopt;
}

}  // namespace neighbours
