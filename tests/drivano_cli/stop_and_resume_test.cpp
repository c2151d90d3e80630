// DRIVANO on a real terminal: Esc stops a run and saves the continuation file,
// the terminal is restored, and resuming gives the results of an uninterrupted run.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/build_tree.h"
#include "tests/support/run_process.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/tmux_session.h"

using namespace std::chrono_literals;
using test_support::ScratchFolder;
using test_support::TmuxSession;

namespace {

// A noisy series long enough that a run lasts well beyond the moment Esc comes.
std::string random_series(int n) {
    std::string text;
    std::uint32_t state = 12345;
    for (int i = 0; i < n; ++i) {
        state = state * 1664525u + 1013904223u;
        char line[32];
        std::snprintf(line, sizeof line, "%lf\n", (state >> 8) / 16777216.0);
        text += line;
    }
    return text;
}

std::vector<double> numbers_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<double> values;
    for (double v; in >> v;) values.push_back(v);
    return values;
}

}  // namespace

TEST(DrivanoTerminal, EscStopsAndTheResumedRunMatchesAnUninterruptedOne) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    ScratchFolder folder("stop_resume");
    folder.write("NOISE.DAT", random_series(20000));
    const std::vector<std::string> run = {test_support::built_program("DRIVANO"), "noise.dat", "1", "1", "20000",
                                          "4", "1", "10", "40"};
    {
        TmuxSession session("stop", run, folder.path(), "DRIVANO_THREADS=1");
        ASSERT_TRUE(session.wait_for("Press <Esc> to stop", 20s)) << session.screen();
        session.press("Escape");
        ASSERT_TRUE(session.wait_for("Done.  Press <Esc>.", 60s)) << session.screen();
        const std::string stopped_screen = session.screen();
        EXPECT_NE(stopped_screen.find("Saving Continutation File (NOISE.CNT)..."), std::string::npos)
            << stopped_screen;
        EXPECT_NE(stopped_screen.find("\xE2\x95\x94"), std::string::npos) << "double frame drawn as Unicode";
        session.press("Escape");
        ASSERT_EQ(session.wait_exit(10s), 0);
        // The terminal is given back: the cursor shown again after it was last hidden,
        // the alternate screen left after it was last entered.
        std::this_thread::sleep_for(200ms);  // the pipe to the log may lag behind the pane
        const std::string raw = session.raw_output();
        ASSERT_NE(raw.rfind("\x1b[?25l"), std::string::npos) << "the cursor was never hidden: " << raw.size() << " bytes";
        EXPECT_GT(raw.rfind("\x1b[?25h"), raw.rfind("\x1b[?25l"));
        ASSERT_NE(raw.rfind("\x1b[?1049h"), std::string::npos) << "no alternate screen";
        EXPECT_GT(raw.rfind("\x1b[?1049l"), raw.rfind("\x1b[?1049h"));
    }
    ASSERT_TRUE(folder.exists("NOISE.CNT"));
    EXPECT_FALSE(folder.exists("NOISE.C04")) << "the stopped run wrote results";

    {
        TmuxSession session("resume", {test_support::built_program("DRIVANO"), "noise.cnt"}, folder.path());
        ASSERT_TRUE(session.wait_for("Done.  Press <Esc>.", 120s)) << session.screen();
        session.press("Escape");
        ASSERT_EQ(session.wait_exit(10s), 0);
    }
    const std::string resumed_c = folder.read("NOISE.C04"), resumed_l = folder.read("NOISE.L04");
    ASSERT_FALSE(resumed_c.empty());

    auto whole = test_support::run_process(run, folder.path());
    ASSERT_EQ(whole.exit_status, 0) << whole.out << whole.err;
    // Pair counts are whole numbers, so the correlation sums survive the stop exactly;
    // the divergence sums went through six-decimal text.
    EXPECT_EQ(resumed_c, folder.read("NOISE.C04"));
    const auto resumed = numbers_of(resumed_l), uninterrupted = numbers_of(folder.read("NOISE.L04"));
    ASSERT_EQ(resumed.size(), uninterrupted.size());
    for (std::size_t t = 0; t < resumed.size(); ++t) EXPECT_NEAR(resumed[t], uninterrupted[t], 2e-6) << "step " << t;
}
