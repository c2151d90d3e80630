// A run asked to take the tree path when the memory cannot hold its trees: the
// scan runs instead and the result is the same.
#include <gtest/gtest.h>

#include "drivano/engine/engine.h"
#include "tests/drivano/engine/engine_comparisons.h"
#include "tests/drivano/engine/engine_fixtures.h"
#include "tests/support/refused_allocations.h"

namespace drivano {
namespace {

TEST(TreePathMemory, TreesTheMemoryCannotHoldLeaveTheRunToTheScan) {
    const RunSpec run = testing_fixtures::make_run(3000, 5, 11, 114, 300);
    const std::vector<double> x = testing_fixtures::lorenz_x(3000);
    DivergenceState scanned = testing_fixtures::make_state(run, x);
    DivergenceState refused = testing_fixtures::make_state(run, x);
    testing_fixtures::ScriptedMonitor scan_monitor, tree_monitor;
    ASSERT_EQ(compute_divergence_fast(run, scanned, scan_monitor, EngineOptions{1, EnginePath::scan}), LoopEnd::finished);
    {
        // The tree of 3000 vectors of 5 components holds them in 120 000 bytes; the
        // scan's largest array, its pair counts, takes 24 000.
        test_support::RefusedAllocations trees_refused(60000);
        ASSERT_EQ(compute_divergence_fast(run, refused, tree_monitor, EngineOptions{1, EnginePath::tree}),
                  LoopEnd::finished);
    }
    EXPECT_EQ(engine_comparisons::first_difference(refused, scanned), "");
    EXPECT_EQ(tree_monitor.percentages, scan_monitor.percentages);
}

}  // namespace
}  // namespace drivano
