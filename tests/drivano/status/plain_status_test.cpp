// DRIVANO's status as plain lines when there is no terminal: one line per message,
// progress at most every five seconds, and never a pause or a wait.
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "drivano/engine/divergence_state.h"
#include "drivano/status/plain_status.h"

namespace {

using drivano::PlainStatus;
using drivano::StatusEvent;

// The lines written, read back from a temporary file.
struct CapturedLines {
    CapturedLines() : file(std::tmpfile()) {}
    ~CapturedLines() {
        if (file) std::fclose(file);
    }
    std::string text() const {
        std::fflush(file);
        std::rewind(file);
        std::string out;
        char buffer[256];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, n);
        std::fseek(file, 0, SEEK_END);
        return out;
    }
    std::FILE* file;
};

struct PlainRun {
    PlainRun() {
        context.run.data_root = "LORENZ";
        context.run.data_extension = "DAT";
        context.run.tsN = 1;
        context.run.nTS = 3;
        context.run.N = 5000;
        context.run.m = 5;
        context.run.J = 7;
        context.run.mp = 114;
        context.run.divergeT = 300;
        context.batch_root = "RUNS";
    }
    void at_seconds(double seconds) { clock.set_ticks(static_cast<std::int32_t>(std::ceil(seconds * 18.2))); }

    CapturedLines out;
    platform::FakeClock clock;
    PlainStatus status{clock, out.file};
    drivano::StatusContext context;
};

TEST(PlainStatus, MessagesAndParametersAreOneUtf8LineEachWithoutPauses) {
    PlainRun run;
    run.status.choose_colour_scheme();
    run.status.draw_title_screen();
    run.status.show_status(StatusEvent::frame, run.context);
    run.status.show_status(StatusEvent::reading_batch, run.context);
    run.status.show_status(StatusEvent::parameters, run.context);
    run.status.show_status(StatusEvent::reading_data, run.context);
    run.status.show_status(StatusEvent::working, run.context);
    run.status.show_status(StatusEvent::saving_results, run.context);

    EXPECT_EQ(run.out.text(),
              "\xC2\xBB Reading Batch File (RUNS.BAT)...\n"
              "Data File LORENZ.DAT, Series 1 of 3, # Points 5000, Embed. Dim. 5, Recon. Delay 7, "
              "Mean Per. 114, Total Divergence Time 300\n"
              "\xC2\xBB Reading Data File...\n"
              "\xC2\xBB Working...\n"
              "\xC2\xBB Saving Results (LORENZ.L05, LORENZ.C05)...\n");
    EXPECT_EQ(run.clock.ticks(), 0);
}

TEST(PlainStatus, DoneNeverWaitsWhateverTheWaitTime) {
    for (double wait : {0.0, 3.0}) {
        PlainRun run;
        run.context.final_wait_seconds = wait;
        run.status.show_status(StatusEvent::done, run.context);
        EXPECT_EQ(run.out.text(), "\xC2\xBB Done.  Press <Esc>.\n");
        EXPECT_EQ(run.clock.ticks(), 0);
    }
}

TEST(PlainStatus, ProgressAtMostEveryFiveSecondsAndNeverAnEsc) {
    PlainRun run;
    EXPECT_FALSE(run.status.update_progress(-1.0));
    for (double t = 0.0; t < 4.9; t += 0.5) {  // less than five seconds since the start
        run.at_seconds(t);
        EXPECT_FALSE(run.status.update_progress(10.0));
    }
    EXPECT_EQ(run.out.text(), "");

    run.at_seconds(30.0);  // 30 s in, at 25 %: 90 s remain
    EXPECT_FALSE(run.status.update_progress(25.0));
    run.at_seconds(32.0);
    EXPECT_FALSE(run.status.update_progress(26.0));  // too soon after the last line
    run.at_seconds(36.0);
    EXPECT_FALSE(run.status.update_progress(30.0));
    EXPECT_EQ(run.out.text(), "Elapsed Time: 00:00:30 (25%), Remaining Time: 00:01:30 (75%)\n"
                              "Elapsed Time: 00:00:36 (30%), Remaining Time: 00:01:24 (70%)\n");
}

TEST(PlainStatus, NoRemainingTimeBeforeHalfAPercent) {
    PlainRun run;
    run.status.update_progress(-1.0);
    run.at_seconds(20.0);
    run.status.update_progress(0.5);
    EXPECT_EQ(run.out.text(), "Elapsed Time: 00:00:20 (0%), Remaining Time: --:--:-- (100%)\n");
}

TEST(PlainStatus, TheRunClockGivesTheComputationTime) {
    PlainRun run;
    run.status.update_progress(-1.0);
    run.at_seconds(3723.0);
    run.status.update_progress(100.0);
    run.status.update_progress(101.0);
    run.status.show_status(StatusEvent::computation_time, run.context);
    const std::string text = run.out.text();
    EXPECT_NE(text.find("\xC2\xBB Computation Time: 01:02:03\n"), std::string::npos) << text;
}

}  // namespace

TEST(PlainStatus, AResumedRunOfTheLongestStoredTimeCountsOnIn64Bits) {
    // The run clock set back by the most ticks a continuation file holds (32767:59:59),
    // then ten more hours of work: the difference no longer fits 32 bits (wrapped, it
    // would be negative), and the time shown stops at the longest a time text shows.
    PlainRun run;
    run.status.update_progress(-1.0);
    run.status.set_run_clock_start(run.clock.ticks() - drivano::longest_elapsed_ticks);
    run.at_seconds(10 * 3600.0);
    run.status.update_progress(101.0);
    run.status.show_status(StatusEvent::computation_time, run.context);
    const std::string text = run.out.text();
    EXPECT_NE(text.find("\xC2\xBB Computation Time: 32767:59:59\n"), std::string::npos) << text;
}
