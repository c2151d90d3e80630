// The five surrogate kinds run through their menu on the offscreen surface, in a
// scratch folder: the file each writes, the file info it hands over, the pauses of
// its steps, and the cases it refuses or cannot write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/loaded_series.h"
#include "tests/support/offscreen_workbench.h"
#include "tests/support/refused_allocations.h"
#include "tests/support/scratch_folder.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/output_file.h"
#include "vortelix/surrogate/surrogate_menu.h"

namespace {

using test_support::rows_of;

// A fixed formula without random draws: two oscillations of unrelated periods on a slow rise, the
// same for a given n in each test.
std::vector<double> test_series(int n) {
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i) x[i] = std::sin(0.05 * i) + 0.25 * std::cos(0.71 * i) + 0.001 * i;
    return x;
}

// A workbench with a series named LORENZ.DAT of n points loaded at a sampling rate of 100. The
// scratch folder is entered before the workbench starts, so that the files the menu writes under
// bare names land there.
struct SurrogateBench : test_support::OffscreenWorkbench {
    test_support::ScratchFolder folder;

    explicit SurrogateBench(int n = 1000) {
        folder.enter();
        start();
        test_support::load_series(*this, "LORENZ", "DAT", test_series(n), 100.0);
    }
    // The surrogate menu's item of `key`, chosen from the main menu.
    void choose(std::string_view typed) {
        // The typed keys must also lead out again: they end in x, which leaves the sub-menu, and a
        // space before it answers a message box. An empty string serves the tests that have queued
        // their keys beforehand.
        run_item(state.main_menu, 'U', typed);
    }
    // Entries are compared whole, so counting "delay 100" does not pick up "delay 1000".
    int count_in_log(const std::string& event) const {
        return static_cast<int>(std::count(log.begin(), log.end(), event));
    }
};

TEST(SurrogateMenu, EachKindWritesItsFileAndBecomesCurrent) {
    struct Case {
        char key;
        const char* file;
        bool resets_settings;  // m 3, J 1, mean period 10, analysis time 50
    };
    // The digit in the file name is the kind's place in the menu's order s, p, w, g, i. Only the
    // first kind is expected to put the analysis settings back to their defaults.
    const Case cases[] = {{'s', "LORENZS1.DAT", true},
                          {'p', "LORENZS2.DAT", false},
                          {'w', "LORENZS3.DAT", false},
                          {'g', "LORENZS4.DAT", false},
                          {'i', "LORENZS5.DAT", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SurrogateBench t;
        shell::FileInfo& info = t.state.file_info;
        // The four settings differ from the reset values 3, 1, 10 and 50, so a reset and settings
        // left alone cannot be mistaken for each other.
        info.embedding_dimension = 5;
        info.reconstruction_delay = 7;
        info.mean_period = 33;
        info.analysis_time = 44;
        const std::vector<double> data = t.state.series;
        t.choose(std::string(1, c.key) + "x");

        ASSERT_TRUE(t.folder.exists(c.file));
        const std::vector<double> written = rows_of(t.folder.read(c.file));
        ASSERT_EQ(written.size(), 1000u);
        // 5e-7 is half a unit of the sixth decimal: the file may round that far from the series in
        // memory.
        for (std::size_t i = 0; i < written.size(); ++i)
            ASSERT_NEAR(written[i], t.state.series[i], 5e-7) << "row " << i << " is the series in memory";
        EXPECT_EQ(info.root + "." + info.extension, std::string(c.file));
        EXPECT_EQ(info.previous_root, info.root);
        EXPECT_EQ(info.points, 1000);
        EXPECT_EQ(info.points_in_file, 1000);
        EXPECT_EQ(info.series_count, 1);
        EXPECT_EQ(info.series_number, 1);
        EXPECT_EQ(info.sampling_rate, 100.0);
        const std::vector<std::int32_t> settings = {info.embedding_dimension, info.reconstruction_delay,
                                                    info.mean_period, info.analysis_time};
        const std::vector<std::int32_t> expected =
            c.resets_settings ? std::vector<std::int32_t>{3, 1, 10, 50} : std::vector<std::int32_t>{5, 7, 33, 44};
        EXPECT_EQ(settings, expected);
        EXPECT_NE(t.state.series, data);
        // These three kinds reorder the data, so the sorted values must agree exactly. The kinds p
        // and w compute new values in their transforms and are left out.
        if (c.key == 's' || c.key == 'g' || c.key == 'i') {
            std::vector<double> a = t.state.series, b = data;
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            EXPECT_EQ(a, b) << "the data's own values";
        }
    }
}

TEST(SurrogateMenu, PausesOfTheSteps) {
    struct Case {
        char key;
        int shuffle_pauses, transform_pauses, saving_pauses;
    };
    // The two transform pauses are one at the end of the forward transform and one at the end of
    // the inverse. The iterated kind transforms too but does not pause for it, and the shuffle has
    // its one longer pause instead of a saving pause.
    const Case cases[] = {{'s', 1, 0, 0}, {'p', 0, 2, 1}, {'w', 0, 2, 1}, {'g', 0, 2, 1}, {'i', 0, 0, 1}};
    for (const Case& c : cases) {
        SurrogateBench t;
        // Drops what starting and loading logged, so that the counts are those of the menu run
        // alone.
        t.log.clear();
        t.choose(std::string(1, c.key) + "x");
        EXPECT_EQ(t.count_in_log("delay 1000"), c.shuffle_pauses) << c.key;
        EXPECT_EQ(t.count_in_log("delay 100"), c.transform_pauses) << c.key;
        EXPECT_EQ(t.count_in_log("delay 1500"), c.saving_pauses) << c.key;
    }
}

TEST(SurrogateMenu, ReducedPointsWriteOnlyThePointsInUse) {
    SurrogateBench t;
    // Lowers the points in use below the 1000 loaded. The surrogate then has 600 values, and the
    // new file's own count follows it down.
    t.state.file_info.points = 600;
    t.choose("px");
    EXPECT_EQ(rows_of(t.folder.read("LORENZS2.DAT")).size(), 600u);
    EXPECT_EQ(t.state.file_info.points_in_file, 600);
    EXPECT_EQ(t.state.file_info.points, 600);
    EXPECT_EQ(t.state.series.size(), 600u);
}

TEST(SurrogateMenu, ASurrogateOfASurrogateReplacesItsFile) {
    SurrogateBench t;
    // The second p works on LORENZS2, the result of the first, and its name stays LORENZS2 instead
    // of growing another suffix. The rows read back must therefore be those of the second
    // surrogate, the one now in memory.
    t.choose("ppx");
    EXPECT_EQ(t.state.file_info.root, "LORENZS2");
    const std::vector<double> written = rows_of(t.folder.read("LORENZS2.DAT"));
    for (std::size_t i = 0; i < written.size(); ++i) ASSERT_NEAR(written[i], t.state.series[i], 5e-7);
}

TEST(SurrogateMenu, MoreThanSixteenThousandPointsMakeASurrogateOfEveryPoint) {
    SurrogateBench t(20000);
    const std::vector<double> data = t.state.series;
    t.choose("gx");
    const std::vector<double> written = rows_of(t.folder.read("LORENZS4.DAT"));
    ASSERT_EQ(written.size(), 20000u);
    EXPECT_EQ(t.state.file_info.root, "LORENZS4");
    EXPECT_EQ(t.state.file_info.points, 20000);
    EXPECT_EQ(t.state.file_info.points_in_file, 20000);
    std::vector<double> a = t.state.series, b = data;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b) << "the data's own values";
}

TEST(SurrogateMenu, ASurrogateTooLargeForTheMemoryAtHandIsRefused) {
    using surrogate::SurrogateKind;
    struct Case {
        SurrogateKind kind;
        int points;
        std::uint64_t available;
        bool fits;
    };
    // The limits count in units of 1048576 bytes, so 48 of them are 50331648 bytes: enough for the
    // 32 million or so of the phase kind, too little for the 61 million of the iterated one. At
    // 16777216 points a single copy already takes 128 units, and the complex work array 256.
    constexpr std::uint64_t mb = 1 << 20;
    const Case cases[] = {
        {SurrogateKind::sequence_randomized, 1000000, 48 * mb, true},  // one copy of 8 MB
        {SurrogateKind::phase_randomized, 1000000, 48 * mb, true},     // two, and a work array of 16 MB
        {SurrogateKind::iterated_amplitude_adjusted, 1000000, 48 * mb, false},  // about 61 MB
        {SurrogateKind::gaussian_scaled, 16777216, 512 * mb, false},
        {SurrogateKind::gaussian_scaled, 16777216, 0, true},  // unknown: refuses nothing
        {SurrogateKind::iterated_amplitude_adjusted, 16384, 64 * mb, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(surrogate::surrogate_fits_in_memory(c.kind, c.points, c.available), c.fits)
            << static_cast<int>(c.kind) << ", " << c.points << " points, " << c.available << " bytes";
    EXPECT_EQ(surrogate::no_memory_text(1000000), "Not enough memory for a surrogate of 1000000 points.");
}

// Memory the heap refuses after all (the estimate said it would do) ends the kind
// with the same message box, and nothing changes.
TEST(SurrogateMenu, AnArrayTheHeapRefusesGivesAMessageBoxAndChangesNothing) {
    for (char key : {'s', 'p', 'w', 'g', 'i'}) {
        SCOPED_TRACE(key);
        SurrogateBench t(100000);  // the boxes can be had; a copy of 800000 bytes cannot
        const std::vector<double> data = t.state.series;
        // The message box is gone again by the time choose returns, so the screens have to be
        // recorded from before the run.
        t.record_screens();
        {
            // The limit lies between the small arrays of the boxes and the 800000 bytes of a copy.
            // It is lifted at the end of this block, before the checks, which may allocate freely
            // again.
            const test_support::RefusedAllocations refused(500000);
            t.choose(std::string(1, key) + " x");
        }
        EXPECT_TRUE(t.showed_message_box(1, surrogate::no_memory_title, surrogate::no_memory_text(100000)));
        EXPECT_EQ(t.state.series, data);
        EXPECT_EQ(t.state.file_info.root, "LORENZ");
        EXPECT_EQ(t.state.file_info.points, 100000);
        // The position in "spwgi" counts from 0, so one is added: w is at 2 and its file would be
        // LORENZS3.DAT.
        EXPECT_FALSE(t.folder.exists("LORENZS" + std::to_string(std::string("spwgi").find(key) + 1) + ".DAT"));
    }
}

TEST(SurrogateMenu, AFailedWriteKeepsThePreviousSeriesAndFile) {
    SurrogateBench t;
    std::filesystem::create_directory(t.folder.file("LORENZS2.DAT"));  // cannot be replaced by a file
    const std::vector<double> data = t.state.series;
    t.record_screens();
    t.choose("p x");
    EXPECT_TRUE(t.showed_message_box(1, "FILE ERROR:", shell::unable_to_write_text("LORENZS2.DAT")));
    EXPECT_EQ(t.state.series, data);
    EXPECT_EQ(t.state.file_info.root, "LORENZ");
    EXPECT_EQ(t.state.file_info.points_in_file, 1000);
    // The directory in the way must survive the failed write, neither removed nor replaced.
    EXPECT_TRUE(std::filesystem::is_directory(t.folder.file("LORENZS2.DAT")));
}

// Esc typed while the iterated kind runs stops it at the next iteration: no file,
// the series and the file info as they were, and the sub-menu on the screen as
// before the choice. Keys typed ahead that are not Esc wait for the menu.
TEST(SurrogateMenu, EscDuringTheIterationsStopsTheIteratedKindWithNothingChanged) {
    SurrogateBench t(3000);
    const std::vector<double> data = t.state.series;
    const shell::FileInfo before = t.state.file_info;
    std::vector<std::uint8_t> menu, after_esc;
    // Probes and keys are taken in the order they are queued. This one runs when the sub-menu
    // first waits for a key, and so keeps its picture from before the choice.
    t.keys.probe([&] { menu = t.pixels(); });
    t.keys.push("i\x1b");  // Esc waiting from the start: taken between iterations 1 and 2
    // Reached when the sub-menu waits again after the stopped run, before the x that leaves it.
    t.keys.probe([&] { after_esc = t.pixels(); });
    t.keys.push("x");
    t.log.clear();
    t.run_item(t.state.main_menu, 'U', "");
    EXPECT_FALSE(t.folder.exists("LORENZS5.DAT"));
    EXPECT_EQ(t.state.series, data);
    EXPECT_EQ(t.state.file_info.root, before.root);
    EXPECT_EQ(t.state.file_info.points, before.points);
    EXPECT_EQ(t.state.file_info.points_in_file, before.points_in_file);
    EXPECT_EQ(t.count_in_log("delay 1500"), 0) << "no saving box";
    // Two pictures that were never taken would compare equal, so the first is checked to exist.
    ASSERT_FALSE(menu.empty());
    EXPECT_TRUE(after_esc == menu) << "the sub-menu as it was";

    // Typed ahead, another key leaves the run alone: it ends, and the key is the menu's.
    t.keys.push("i ");
    t.keys.probe([] {});
    t.keys.push("x");
    t.run_item(t.state.main_menu, 'U', "");
    EXPECT_TRUE(t.folder.exists("LORENZS5.DAT"));
    EXPECT_EQ(t.state.file_info.root, "LORENZS5");
}

// The direction picks the count in the title: +1 is the first of the two transforms, -1 the
// second.
TEST(SurrogateMenu, TransformTitlesNameTheTransformSize) {
    EXPECT_EQ(surrogate::transform_title(+1, 1024), "COMPUTING 1024-POINT FFT (1 of 2):");
    EXPECT_EQ(surrogate::transform_title(-1, 16384), "COMPUTING 16384-POINT FFT (2 of 2):");
}

TEST(SurrogateMenu, TheBoxesOfATransformComeAndGoLeavingTheScreenAsItWas) {
    SurrogateBench t;
    // The progress object is driven by hand here, without a surrogate being computed. This picture
    // is what the screen must return to after the boxes of each step close.
    const std::vector<std::uint8_t> before = t.pixels();
    surrogate::StatusBoxProgress progress(t.workbench);
    progress.transform_begins(+1, 1024);
    progress.transform_progress(52.5);
    t.snapshot("surrogate_transform_boxes.png");
    EXPECT_NE(t.pixels(), before);
    // Emptied just before the transform ends, so the whole log can be compared: the end makes a
    // single pause of 100 and nothing else.
    t.log.clear();
    progress.transform_ends(+1, 1024);
    EXPECT_EQ(t.log, (std::vector<std::string>{"delay 100"}));
    EXPECT_EQ(t.pixels(), before);
    progress.ranking_begins();
    t.snapshot("surrogate_ranking_box.png");
    progress.ranking_ends();
    EXPECT_EQ(t.pixels(), before);
    // The iterations of kind 5: one box whose second line counts them.
    progress.iteration(1, 100);
    progress.iteration(2, 100);
    t.snapshot("surrogate_iteration_box.png");
    const std::vector<std::uint8_t> second = t.pixels();
    progress.iterations_end();
    EXPECT_EQ(t.pixels(), before);
    // The same box is drawn afresh on the restored screen. Had the second iteration been drawn
    // over remains of the first, the two pictures would differ.
    shell::open_status_box(t.workbench, surrogate::iterating_title, "Iteration 2 of at most 100.");
    EXPECT_EQ(t.pixels(), second) << "the box of the second iteration alone";
    shell::close_status_box(t.workbench, surrogate::iterating_title, "Iteration 2 of at most 100.");
    // The iterations' box was closed above, so this second end finds none open and must leave the
    // screen alone.
    progress.iterations_end();
    EXPECT_EQ(t.pixels(), before) << "nothing to close";
}

TEST(SurrogateMenu, Screens) {
    SurrogateBench t;
    // The queue is the script of the run: picture of the menu, the windowed kind, picture of the
    // menu again, then Exit. It is filled first because choose, given no keys of its own, runs
    // through what is waiting.
    t.keys.probe([&] { t.snapshot("surrogate_menu.png"); });
    t.keys.push("w");
    t.keys.probe([&] { t.snapshot("surrogate_menu_after_windowed.png"); });
    t.keys.push("x");
    t.choose("");
    // After Exit: the main screen, with the windowed surrogate's file in the panel.
    const std::vector<std::uint8_t> after_exit = t.pixels();
    // Drawn over the screen that Exit left: any remnant of the sub-menu, or a panel still showing
    // the old file, would make the pictures differ.
    shell::draw_main_screen(t.workbench);
    EXPECT_TRUE(after_exit == t.pixels()) << "the screen after Exit is the main screen";
}

}  // namespace
