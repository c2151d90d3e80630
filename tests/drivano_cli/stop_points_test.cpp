// A DRIVANO run stopped with Esc at twenty random points, each time resumed from
// its continuation file with another number of threads, ends with the files of an
// uninterrupted run: the same correlation sums byte for byte (whole pair counts
// survive the continuation file's text exactly) and divergence means within the
// six-decimal rounding the saved sums went through at every stop.
//
// The run driver runs in forked children (a stop ends the program), in a scratch
// folder, with a status display that presses Esc at the chosen poll of the
// progress display. The real key on a real terminal is the stop-and-resume test's.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drivano/run_driver.h"
#include "drivano/status/plain_status.h"
#include "platform/clock.h"
#include "tests/drivano_cli/resumed_results.h"
#include "tests/drivano_cli/test_series.h"
#include "tests/support/scratch_folder.h"

namespace {

// Plain status lines to nowhere, and Esc at every poll once the progress has
// reached `stop_at` percent (never when it is above 100). The run clock moves by a
// tick at every look, so the engine polls at every look it takes, many times a
// point, and stops right after the point that reached the mark.
class EscAtPercentage final : public drivano::StatusDisplay {
public:
    EscAtPercentage(double stop_at, std::FILE* sink) : plain_(clock_, sink), stop_at_(stop_at) {}
    void choose_colour_scheme() override {}
    void draw_title_screen() override {}
    void show_status(drivano::StatusEvent e, const drivano::StatusContext& c) override { plain_.show_status(e, c); }
    void restore_text_screen() override { plain_.restore_text_screen(); }
    void reset_shown_seconds() override {}
    bool update_progress(double percentage) override {
        plain_.update_progress(percentage);
        return percentage >= stop_at_ && percentage <= 100.0;
    }
    std::int64_t now_ticks() override { return ++ticks_; }
    std::int64_t run_clock_start() const override { return plain_.run_clock_start(); }
    void set_run_clock_start(std::int64_t ticks) override { plain_.set_run_clock_start(ticks); }

private:
    platform::SystemClock clock_;
    drivano::PlainStatus plain_;
    double stop_at_;
    std::int64_t ticks_ = 0;
};

const char* const run_arguments[] = {"noise.dat", "1", "1", "3000", "8", "2", "10", "60"};

// Runs the driver on these arguments with Esc from `stop_at` percent on; a stop
// ends the program, a finished run gives its exit status.
int run_driver(const std::vector<const char*>& arguments, double stop_at) {
    std::FILE* sink = std::fopen("/dev/null", "w");
    drivano::Invocation invocation =
        drivano::recognise_invocation(static_cast<int>(arguments.size()), arguments.data());
    EscAtPercentage display(stop_at, sink);
    const int status = drivano::run_invocation(invocation, display);
    std::fclose(sink);
    return status;
}

}  // namespace

TEST(DrivanoStops, TwentyRandomStopsGiveTheFilesOfAnUninterruptedRun) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child goes on from here, in this folder
    test_support::ScratchFolder folder("stop_points");
    folder.write("NOISE.DAT", drivano_cli_test::noise_series(3000, 2024));
    folder.enter();
    const std::vector<const char*> first(std::begin(run_arguments), std::end(run_arguments));
    const std::vector<const char*> resume = {"noise.cnt"};

    // Twenty random points of the run, as percentages of its progress.
    std::random_device entropy;
    const unsigned seed = entropy();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> point(0.0, 99.0);
    std::vector<double> points(20);
    for (double& p : points) p = point(random);
    std::sort(points.begin(), points.end());
    SCOPED_TRACE("seed " + std::to_string(seed));

    // Every stopped run is made in a child, which the stop ends. The engine's
    // worker threads, once started, would be missing from a child forked after
    // them, so the runs to the end come after the last stop.
    for (std::size_t stop = 0; stop < points.size(); ++stop) {
        SCOPED_TRACE("stop " + std::to_string(stop + 1) + " at " + std::to_string(points[stop]) + " %");
        const std::string threads = std::to_string(1 + stop % 4);
        EXPECT_EXIT(
            {
                ::setenv("DRIVANO_THREADS", threads.c_str(), 1);
                run_driver(stop == 0 ? first : resume, points[stop]);
                std::fprintf(stderr, "the run ended without a stop\n");
                std::_Exit(3);
            },
            testing::ExitedWithCode(0), "");
        ASSERT_TRUE(folder.exists("NOISE.CNT"));
        ASSERT_FALSE(folder.exists("NOISE.C08")) << "a stopped run wrote results";
    }

    ASSERT_EQ(run_driver(resume, 1000.0), 0);
    const std::string resumed_c = folder.read("NOISE.C08"), resumed_l = folder.read("NOISE.L08");
    folder.remove("NOISE.C08");
    folder.remove("NOISE.L08");
    ASSERT_EQ(run_driver(first, 1000.0), 0);  // uninterrupted
    EXPECT_EQ(resumed_c, folder.read("NOISE.C08"));
    drivano_cli_test::expect_same_divergence_file(resumed_l, folder.read("NOISE.L08"));
}
