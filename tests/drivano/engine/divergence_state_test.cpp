// Allocation of a run's arrays and the validity tests of a run and its state.
#include "drivano/engine/divergence_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine_fixtures.h"

namespace drivano {
namespace {

// The series numbers come last here so that they can default to 1 of 1; make_named_run takes them
// before N, so the arguments are reordered on the way.
RunSpec make_run(int N, int m, int J, int mp, int divergeT, int tsN = 1, int nTS = 1) {
    return testing_fixtures::make_named_run("TEST", "", tsN, nTS, N, m, J, mp, divergeT);
}

// The expected lengths follow from the run: N = 50 values, 600 correlation bins, divergeT + 1 =
// 32768 steps because step 0 counts too, and nref = 50 - (3 - 1) * 4 = 42 flags.
TEST(CreateDivergenceState, AllocatesZeroedArraysOfTheRunsSizes) {
    const RunSpec run = make_run(50, 3, 4, 2, 32767);
    const common::Result<DivergenceState> created = create_divergence_state(run);
    ASSERT_TRUE(created) << created.message();
    const DivergenceState& state = *created;
    EXPECT_EQ(state.series, std::vector<double>(50, 0.0));
    EXPECT_EQ(state.correlation_counts, std::vector<double>(600, 0.0));
    EXPECT_EQ(state.divergence_sums, std::vector<double>(32768, 0.0));
    EXPECT_EQ(state.divergence_counts, std::vector<std::int32_t>(32768, 0));
    EXPECT_EQ(state.neighbour_flags, std::vector<std::int16_t>(42, 0));
    EXPECT_EQ(state.processed_count, 0);
    EXPECT_EQ(state.next_reference, 0);
    EXPECT_EQ(state.elapsed_ticks, 0);
    EXPECT_TRUE(state_matches_run(run, state));
}

// Sizes are judged in a fixed order, data array, divergence array, neighbour flags, and the first
// bad one names the message: with N = -3 and divergeT = -1 both wrong, the data array is reported.
// The flags fail through nref = N - (m - 1) * J, which is 10 - 10 = 0 for m = 2, J = 10 and 10 -
// 12 = -2 for m = 3, J = 6.
TEST(CreateDivergenceState, ZeroOrNegativeSizesGiveTheFirstArraysMessage) {
    struct Case {
        const char* what;
        RunSpec run;
        const char* message;
    } cases[] = {
        {"N = 0", make_run(0, 1, 1, 0, 5), "OUT OF MEMORY: data array"},
        {"N < 0 and divergeT < 0", make_run(-3, 1, 1, 0, -1), "OUT OF MEMORY: data array"},
        {"divergeT = -1", make_run(10, 1, 1, 0, -1), "OUT OF MEMORY: divergence array"},
        {"divergeT = -32768", make_run(10, 1, 1, 0, -32768), "OUT OF MEMORY: divergence array"},
        {"nref = 0", make_run(10, 2, 10, 0, 3), "OUT OF MEMORY: neighbor flags"},
        {"negative delay (nref = 11)", make_run(10, 2, -1, 0, 3), ""},
        {"nref < 0", make_run(10, 3, 6, 0, 3), "OUT OF MEMORY: neighbor flags"},
    };
    for (const Case& c : cases) {
        const common::Result<DivergenceState> created = create_divergence_state(c.run);
        // An empty message marks a case where creation must succeed.
        if (*c.message == '\0') {
            // J = -1 gives nref = 11 > 0: allocated, but not a valid run.
            ASSERT_TRUE(created) << c.what;
            EXPECT_FALSE(run_parameters_valid(c.run)) << c.what;
            // The arrays have the sizes this run asks for, so the refusal has to come from the
            // parameters and not from a length.
            EXPECT_FALSE(state_matches_run(c.run, *created)) << c.what;
            continue;
        }
        ASSERT_FALSE(created) << c.what;
        EXPECT_EQ(created.message(), c.message) << c.what;
    }
}

TEST(CreateDivergenceState, ARunLargerThanTheMemoryIsRefusedBeforeAnyAllocation) {
    // 1000 points, 600 bins, 11 steps, 996 reference points: 8000 + 4800 + 88 + 44 +
    // 996 * (2 + 8) bytes.
    const RunSpec run = make_run(1000, 5, 1, 0, 10);
    const std::uint64_t needed = 8000 + 4800 + 88 + 44 + 9960;
    // The limit is inclusive: exactly 22892 bytes are enough, and one byte less fails at the
    // flags, the last arrays counted.
    EXPECT_TRUE(create_divergence_state(run, needed));
    EXPECT_EQ(create_divergence_state(run, needed - 1).message(), "OUT OF MEMORY: neighbor flags");
    // 12800 = 8000 + 4800 is used up by the series and the bins, which leaves nothing for the 88
    // bytes of divergence sums.
    EXPECT_EQ(create_divergence_state(run, 12800).message(), "OUT OF MEMORY: divergence array");
    EXPECT_EQ(create_divergence_state(run, 7999).message(), "OUT OF MEMORY: data array");
    // Sizes above 2^32 bytes are counted, not wrapped: the largest run.
    const RunSpec largest = make_run(2147483647, 1, 1, 0, 2147483647);
    // Series, sums and counts take about 16 + 16 + 8 = 40 GiB and fit below 48; the 10 bytes for
    // each reference point add about 20 more. The step count divergeT + 1 = 2^31 itself no longer
    // fits a signed 32-bit integer.
    EXPECT_EQ(create_divergence_state(largest, std::uint64_t{48} << 30).message(), "OUT OF MEMORY: neighbor flags");
}

// A valid run has tsN within 1..nTS and nref of at least 1; the smallest one has exactly 1. The
// largest N gives nref = 2147483647 - 1073741823 = 1073741824, while the 32-bit refusal needs a
// product near 2^62, so it must be formed in a wider type.
TEST(RunParametersValid, AcceptsOnlyRunsThatStayInsideTheirArrays) {
    struct Case {
        const char* what;
        RunSpec run;
        bool valid;
    } cases[] = {
        {"ordinary", make_run(5000, 5, 7, 114, 300, 1, 3), true},
        {"smallest", make_run(1, 1, 0, 0, 0), true},
        {"delay 0", make_run(10, 4, 0, 0, 0), true},
        {"tsN 0", make_run(10, 1, 1, 0, 0, 0, 3), false},
        {"tsN above nTS", make_run(10, 1, 1, 0, 0, 4, 3), false},
        {"m 0", make_run(10, 0, 1, 0, 0), false},
        {"J negative", make_run(10, 2, -1, 0, 0), false},
        {"mp negative", make_run(10, 2, 1, -1, 0), false},
        {"divergeT negative", make_run(10, 2, 1, 0, -1), false},
        {"nref 0", make_run(10, 2, 10, 0, 0), false},
        {"huge m times J does not wrap", make_run(32767, 32767, 32767, 0, 0), false},
        {"32-bit m times J does not wrap", make_run(2147483647, 2147483647, 2147483647, 0, 0), false},
        {"the largest N", make_run(2147483647, 2, 1073741823, 0, 0), true},
    };
    for (const Case& c : cases) EXPECT_EQ(run_parameters_valid(c.run), c.valid) << c.what;
}

TEST(StateMatchesRun, CountersAndSizes) {
    const RunSpec run = make_run(30, 2, 1, 1, 4);
    const common::Result<DivergenceState> created = create_divergence_state(run);
    ASSERT_TRUE(created);
    const DivergenceState& state = *created;
    DivergenceState s = state;
    // One past the last index is allowed: it is the position of a run stopped after its final
    // reference point.
    s.next_reference = 29;  // nref
    s.processed_count = 15;
    EXPECT_TRUE(state_matches_run(run, s));
    s.next_reference = 30;
    EXPECT_FALSE(state_matches_run(run, s)) << "next_reference beyond nref";
    // Starting again from the untouched state leaves one fault at a time, so a refusal can only
    // come from the change under test.
    s = state;
    s.next_reference = -1;
    EXPECT_FALSE(state_matches_run(run, s)) << "negative next_reference";
    s = state;
    s.next_reference = 3;
    // Each visited point is processed at most once, so 4 processed after 3 visited cannot occur.
    s.processed_count = 4;
    EXPECT_FALSE(state_matches_run(run, s)) << "more processed than visited";
    s = state;
    // Makes 6 counts where divergeT = 4 calls for 5, while the sums keep their 5.
    s.divergence_counts.push_back(0);
    EXPECT_FALSE(state_matches_run(run, s)) << "divergence counts of another size";
    s = state;
    s.series.pop_back();
    EXPECT_FALSE(state_matches_run(run, s)) << "short series";
}

}  // namespace
}  // namespace drivano
