// DRIVANO on a series longer than 16-bit counts reach: the program's files against
// the plain reference engine of the tests, on one thread and on all of them.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drivano/engine/engine.h"
#include "drivano/result_files.h"
#include "tests/drivano/engine/reference_engine.h"
#include "tests/support/build_tree.h"
#include "tests/support/run_process.h"
#include "tests/support/scratch_folder.h"

namespace {

// The logistic map at r = 4: n values as written with six decimals, and as read back.
std::string logistic_file(int n, std::vector<double>& read_back) {
    std::string text;
    double x = 0.3;
    for (int i = 0; i < n; ++i) {
        x = 4.0 * x * (1.0 - x);
        char line[32];
        std::snprintf(line, sizeof line, "%lf\n", x);
        text += line;
        read_back.push_back(std::strtod(line, nullptr));
    }
    return text;
}

}  // namespace

TEST(DrivanoLongSeries, FortyThousandPointsGiveTheFilesOfTheReferenceEngine) {
    // A mean period of 39000 keeps the reference engine quick (only the first
    // thousand points have candidates) while the neighbours, the flags, the mean
    // period and the divergence time all lie beyond 32767.
    constexpr int N = 40000, m = 2, J = 1, mp = 39000, divergeT = 40000;
    std::vector<double> series;
    test_support::ScratchFolder folder("long_series");
    folder.write("LONG.DAT", logistic_file(N, series));

    reference::Result expected = reference::run(series, {N, m, J, mp, divergeT});
    ASSERT_TRUE(reference::finish(expected));
    drivano::DivergenceState finished;
    finished.correlation_counts = expected.correlation_counts;
    finished.divergence_sums = expected.divergence_sums;

    for (const char* threads : {"1", ""}) {
        test_support::ChildOptions options;
        options.folder = folder.path();
        options.environment = {std::string("DRIVANO_THREADS=") + threads};
        const test_support::ProcessResult result = test_support::run_process(
            {test_support::built_program("DRIVANO"), "long.dat", "1", "1", "40000", "2", "1", "39000", "40000"},
            options, std::chrono::seconds(120));
        ASSERT_EQ(result.exit_status, 0) << result.out << result.err;
        EXPECT_EQ(folder.read("LONG.C02"), drivano::format_correlation_file(finished)) << threads;
        EXPECT_EQ(folder.read("LONG.L02"), drivano::format_divergence_file(finished)) << threads;
    }
}
