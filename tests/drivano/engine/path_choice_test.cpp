// The path the fast engine takes: the one asked for, or by size; the tree path only
// where it can take the run exactly.
#include "drivano/engine/internal/path_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine_fixtures.h"

namespace drivano {
namespace {

// Checks the path chosen_path returns for embeddings placed right at the limits it decides by: the
// number of vectors, the number of components and a value that is not a number. Assertions first
// confirm that the embeddings sit exactly on or beside those limits, then a table pairs each with
// a request and the path expected.
TEST(PathChoice, BySizeTakesTheTreePathFromItsThresholdOnAndOnlyWhereItSuits) {
    constexpr int m = 5, J = 11;
    // An embedding has N - (m - 1) * J vectors, so 4 * 11 = 44 values are needed on top of the
    // threshold.
    const int at_threshold = tree_path_from_reference_points + (m - 1) * J;  // values for that many vectors
    std::vector<double> series = testing_fixtures::lorenz_x(at_threshold);
    std::vector<double> with_nan = series;
    with_nan[at_threshold / 2] = NAN;
    const auto short_series = std::vector<double>(series.begin(), series.end() - 1);
    const Embedding at = testing_fixtures::embedding_of_series(series, m, J, 114);
    const Embedding below = testing_fixtures::embedding_of_series(short_series, m, J, 114);
    const Embedding unsuitable = testing_fixtures::embedding_of_series(with_nan, m, J, 114);
    // A sixth component uses up another 11 values, so the series grows by J to keep the vector
    // count at the threshold; the component limit alone then decides this case.
    const std::vector<double> longer = testing_fixtures::lorenz_x(at_threshold + J);
    const Embedding one_component_more = testing_fixtures::embedding_of_series(longer, m + 1, J, 114);
    ASSERT_EQ(one_component_more.nref, tree_path_from_reference_points);
    ASSERT_EQ(m, tree_path_most_components);
    ASSERT_EQ(at.nref, tree_path_from_reference_points);
    ASSERT_EQ(below.nref, tree_path_from_reference_points - 1);
    struct Case {
        const char* what;
        const Embedding& e;
        EnginePath asked, taken;
    } cases[] = {
        {"by size, one vector short", below, EnginePath::by_size, EnginePath::scan},
        {"by size, at the threshold", at, EnginePath::by_size, EnginePath::tree},
        {"by size, a value not a number", unsuitable, EnginePath::by_size, EnginePath::scan},
        {"by size, one component more", one_component_more, EnginePath::by_size, EnginePath::scan},
        {"scan asked for", at, EnginePath::scan, EnginePath::scan},
        {"tree asked for, short series", below, EnginePath::tree, EnginePath::tree},
        {"tree asked for, a value not a number", unsuitable, EnginePath::tree, EnginePath::scan},
    };
    // Asking for the tree overrides the size threshold, but not a value that is not a number.
    for (const Case& c : cases) EXPECT_EQ(chosen_path(c.e, c.asked), c.taken) << c.what;
}

}  // namespace
}  // namespace drivano
