// The exclusion window: for every mp >= 1 the result files are the bytes they
// always were, now that with mp = 0 a point is no longer its own neighbour (the
// engine tests hold that case).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "drivano/engine/engine.h"
#include "drivano/result_files.h"
#include "engine_fixtures.h"

namespace drivano {
namespace {

using testing_fixtures::make_run;
using testing_fixtures::make_series;
using testing_fixtures::make_state;
using testing_fixtures::ScriptedMonitor;
using testing_fixtures::Series;

// FNV-1a over both result files of a finished run: a fingerprint of their bytes.
std::uint64_t digest_of_results(DivergenceState state) {
    if (!finish_sums(state)) return 0;
    const std::string text = format_correlation_file(state) + "|" + format_divergence_file(state);
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

struct DigestCase {
    const char* name;
    Series series;
    int N, m, J, mp, divergeT;
    std::uint64_t digest;  // of the result files as DRIVANO has always written them
};

const DigestCase unchanged_cases[] = {
    {"henon_mp1", Series::henon, 250, 4, 3, 1, 240, 0x99c38c2522d9b365ull},
    {"henon_mp10", Series::henon, 400, 2, 1, 10, 30, 0x5307af2be9365d23ull},
    {"random_mp5", Series::random, 203, 3, 2, 5, 20, 0xe4b1b1e0ebceb01bull},
    {"constant_ties_mp2", Series::constant, 150, 2, 1, 2, 5, 0x9916e743659000baull},
    {"periodic_ties_mp3", Series::periodic, 280, 2, 1, 3, 15, 0xd66dad789db518a0ull},
    {"lorenz_mp30", Series::lorenz, 600, 5, 11, 30, 60, 0xb01bec5be9646e71ull},
    {"lorenz_typical", Series::lorenz, 4000, 5, 11, 114, 300, 0xdd213a6b735f7367ull},
};

TEST(MeanPeriod, ResultFilesForEveryMeanPeriodAboveZeroStayTheSameBytes) {
    for (const DigestCase& c : unchanged_cases) {
        const RunSpec run = make_run(c.N, c.m, c.J, c.mp, c.divergeT);
        const std::vector<double> x = make_series(c.series, c.N);
        DivergenceState plain = make_state(run, x);
        ScriptedMonitor monitor;
        ASSERT_EQ(compute_divergence(run, plain, monitor), LoopEnd::finished) << c.name;
        DivergenceState fast = make_state(run, x);
        ScriptedMonitor fast_monitor;
        ASSERT_EQ(compute_divergence_fast(run, fast, fast_monitor, EngineOptions{4}), LoopEnd::finished) << c.name;
        EXPECT_EQ(digest_of_results(plain), c.digest) << c.name;
        EXPECT_EQ(digest_of_results(fast), c.digest) << c.name;
    }
}

}  // namespace
}  // namespace drivano
