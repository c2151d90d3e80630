// DRIVANO on a real terminal: Esc stops a run and saves the continuation file,
// the terminal is restored, and resuming gives the results of an uninterrupted run.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/drivano_cli/terminal_given_back.h"
#include "tests/drivano_cli/resumed_results.h"
#include "tests/drivano_cli/test_series.h"
#include "tests/support/build_tree.h"
#include "tests/support/run_process.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/tmux_session.h"

using namespace std::chrono_literals;
using test_support::ScratchFolder;
using test_support::TmuxSession;

namespace {

// The stopped run lasts many seconds on one thread, however fast the engine: the
// correlation sums need the distance of every pair of its 32000 delay vectors, each
// a sum of 400 squared differences added in one fixed order, so that every engine
// fills the same bins. The resumed and the uninterrupted runs use every core.
const std::vector<std::string> run_arguments = {"noise.dat", "1", "1", "32000", "400", "1", "10", "40"};
constexpr int series_length = 32000;
const std::string correlation_file = "NOISE.C400", divergence_file = "NOISE.L400";  // named after m

// The first cell of the progress bar: the run is under way.
const std::string progress_cell = "\xE2\x96\x88";

}  // namespace

TEST(DrivanoTerminal, EscStopsAndTheResumedRunMatchesAnUninterruptedOne) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    ScratchFolder folder("stop_resume");
    folder.write("NOISE.DAT", drivano_cli_test::noise_series(series_length, 12345));
    std::vector<std::string> run = {test_support::built_program("DRIVANO")};
    run.insert(run.end(), run_arguments.begin(), run_arguments.end());
    {
        TmuxSession session("stop", run, folder.path(), "DRIVANO_THREADS=1");
        ASSERT_TRUE(session.wait_for("Press <Esc> to stop", 20s)) << session.screen();
        ASSERT_TRUE(session.wait_for(progress_cell, 60s)) << session.screen();
        session.press("Escape");
        ASSERT_TRUE(session.wait_for("Done.  Press <Esc>.", 60s)) << session.screen();
        const std::string stopped_screen = session.screen();
        EXPECT_NE(stopped_screen.find("Saving Continutation File (NOISE.CNT)..."), std::string::npos)
            << stopped_screen;
        EXPECT_NE(stopped_screen.find("\xE2\x95\x94"), std::string::npos) << "double frame drawn as Unicode";
        session.press("Escape");
        ASSERT_EQ(session.wait_exit(10s), 0);
        std::string raw;
        EXPECT_TRUE(drivano_cli_test::terminal_given_back(session, raw))
            << "terminal not given back: " << raw.size() << " bytes of terminal output";
    }
    ASSERT_TRUE(folder.exists("NOISE.CNT"));
    EXPECT_FALSE(folder.exists(correlation_file)) << "the stopped run wrote results";

    {
        TmuxSession session("resume", {test_support::built_program("DRIVANO"), "noise.cnt"}, folder.path());
        ASSERT_TRUE(session.wait_for("Done.  Press <Esc>.", 120s)) << session.screen();
        session.press("Escape");
        ASSERT_EQ(session.wait_exit(10s), 0);
    }
    const std::string resumed_c = folder.read(correlation_file), resumed_l = folder.read(divergence_file);
    ASSERT_FALSE(resumed_c.empty());

    auto whole = test_support::run_process(run, folder.path());
    ASSERT_EQ(whole.exit_status, 0) << whole.out << whole.err;
    // Pair counts are whole numbers, so the correlation sums survive the stop exactly;
    // the divergence sums went through six-decimal text.
    EXPECT_EQ(resumed_c, folder.read(correlation_file));
    drivano_cli_test::expect_same_divergence_file(resumed_l, folder.read(divergence_file));
}
