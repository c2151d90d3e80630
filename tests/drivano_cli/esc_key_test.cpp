// DRIVANO on a real terminal: Esc stops a run and saves a continuation file that
// DRIVANO accepts, however many ESC bytes the press brings at once, and the
// terminal is given back. That a resumed run ends with the files of an
// uninterrupted one is the random-stops test's (stop_points_test.cpp).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drivano/result_files.h"
#include "tests/drivano_cli/terminal_given_back.h"
#include "tests/drivano_cli/test_series.h"
#include "tests/support/build_tree.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/tmux_session.h"

using namespace std::chrono_literals;
using test_support::ScratchFolder;
using test_support::TmuxSession;

namespace {

// A run that lasts many seconds on one thread, however fast the engine: every pair
// of its 20000 delay vectors of 400 components is examined. Esc comes long before.
const std::vector<std::string> run_arguments = {"noise.dat", "1", "1", "20000", "400", "1", "10", "40"};
constexpr int series_length = 20000;

// The first cell of the progress bar: the run is under way.
const std::string progress_cell = "\xE2\x96\x88";

}  // namespace

TEST(DrivanoTerminal, EscStopsTheRunAndSavesAContinuationFileItAccepts) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    struct Case {
        const char* name;
        std::vector<std::string> keys;  // pressed together
    };
    const Case cases[] = {
        {"one Esc", {"Escape"}},
        {"two Esc presses arriving together", {"Escape", "Escape"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("esc_key");
        folder.write("NOISE.DAT", drivano_cli_test::noise_series(series_length, 12345));
        std::vector<std::string> run = {test_support::built_program("DRIVANO")};
        run.insert(run.end(), run_arguments.begin(), run_arguments.end());
        TmuxSession session("esc", run, folder.path(), "DRIVANO_THREADS=1 DRIVANO_MESSAGE_PAUSE=0");
        ASSERT_TRUE(session.wait_for(progress_cell, 60s)) << session.screen();
        session.press_together(c.keys);
        ASSERT_TRUE(session.wait_for("Done.  Press <Esc>.", 120s)) << session.screen();
        const std::string stopped_screen = session.screen();
        EXPECT_NE(stopped_screen.find("Saving Continutation File (NOISE.CNT)..."), std::string::npos)
            << stopped_screen;
        EXPECT_NE(stopped_screen.find("\xE2\x95\x94"), std::string::npos) << "double frame drawn as Unicode";
        session.press("Escape");
        ASSERT_EQ(session.wait_exit(10s), 0);
        std::string raw;
        EXPECT_TRUE(drivano_cli_test::terminal_given_back(session, raw))
            << "terminal not given back: " << raw.size() << " bytes of terminal output";

        ASSERT_TRUE(folder.exists("NOISE.CNT"));
        EXPECT_FALSE(folder.exists("NOISE.C400")) << "the stopped run wrote results";
        const auto continuation = drivano::parse_continuation(folder.read("NOISE.CNT"), "NOISE.CNT");
        ASSERT_TRUE(continuation) << continuation.message();
        EXPECT_LT(continuation->state.next_reference, continuation->run.reference_count()) << "not stopped midway";
    }
}
