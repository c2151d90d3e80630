// The spectrum view driven through its menus on the offscreen workbench: what it
// computes and when, the band steps, the modes, the mean period it sets, the saved
// files, and screenshots of both modes kept as artefacts.
#include <cmath>
#include <cstdint>
#include <span>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/offscreen_workbench.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/surface_probe.h"
#include "vortelix/shell/file_state.h"
#include "vortelix/shell/view_geometry.h"
#include "vortelix/spectrum/spectrum_drawing.h"
#include "platform/graphics/graphics_surface.h"

namespace {

using shell::ItemState;


// Cosines of the given amplitudes at whole bins of a 1024-point transform.
std::vector<double> cosines(int n, std::vector<std::pair<int, double>> bins_and_amplitudes) {
    // The constant 1.5 gives the view a mean to remove; it should not show up in any bin.
    std::vector<double> x(n, 1.5);
    for (auto [bin, amplitude] : bins_and_amplitudes) {
        // Frequencies are fixed in cycles per 1024 samples whatever `n` is. With n = 1000 the
        // series no longer holds whole cycles, so the padded transform spreads each peak over
        // nearby bins.
        for (int j = 0; j < n; ++j) x[j] += amplitude * std::cos(2 * M_PI * bin * j / 1024.0);
    }
    return x;
}

// A workbench with one series loaded, under the name WAVE and at 100 Hz unless told otherwise.
// Tests make one or more visits to the view; the feature and the file state persist between them,
// which is what the recomputation and mode tests rely on.
struct SpectrumBench : test_support::OffscreenWorkbench {
    test_support::ScratchFolder folder;
    // Bound before the constructor body runs, so `program` must already exist by then and must not
    // be replaced while the bench is in use.
    spectrum::SpectrumFeature& feature = program->spectrum;

    explicit SpectrumBench(std::vector<double> series, double rate = 100.0) {
        // Entered before the program starts, so that the files the view saves under bare names end
        // up in the scratch folder.
        folder.enter();
        start();
        adopt_series("WAVE", std::move(series), rate);
    }

    // Enters the view, types `typed` in it, runs `look` (if any) and leaves the
    // view, with the main menu waiting for a key.
    void visit(const std::string& typed, std::function<void()> look = {}) {
        // The whole visit is queued before the menu runs: "s" opens the view from the main menu,
        // then come the typed keys, and "x" leaves it. `look` is queued just before "x", so it
        // sees the view after the typed keys have taken effect.
        keys.push("s" + typed);
        if (look) keys.probe(std::move(look));
        keys.push("x");
        EXPECT_FALSE(run_main_menu());
        // A leftover key would mean the program took another path through the menus than the
        // script assumed.
        EXPECT_TRUE(keys.finished());
    }

    ItemState item(char key) const { return shell::menu_item_state(feature.menu, key); }
};

TEST(SpectrumView, EnteringComputesTheSpectrumShowsItsPeakAndSetsTheMeanPeriod) {
    SpectrumBench t(cosines(1024, {{64, 2.0}}));
    t.visit("", [&] { t.snapshot("spectrum_view_power.png"); });
    ASSERT_EQ(t.feature.spectrum.size(), 1024);
    EXPECT_NEAR(t.feature.spectrum.magnitudes()[64], 2.0, 1e-12);
    // Amplitude 2 gives a power of 2 * 2 / 2 = 2, so the magnitude and the power happen to be
    // equal here.
    EXPECT_NEAR(t.feature.spectrum.powers()[64], 2.0, 1e-12);
    EXPECT_FALSE(spectrum::spectrum_out_of_date(t.feature, t.state));
    EXPECT_TRUE(t.feature.unsaved);
    // Mean bin 64: 100 / (64 * 100 / 1024) = 16 sampling intervals.
    EXPECT_EQ(t.state.file_info.mean_period, 16);
    // The first band ends at half the Nyquist frequency: 100 Hz sampling gives 50 Hz, and half of
    // that is 25.
    EXPECT_EQ(t.feature.range, 25.0);
    EXPECT_EQ(t.item('I'), ItemState::enabled);
    EXPECT_EQ(t.item('D'), ItemState::enabled);
    EXPECT_EQ(t.item('S'), ItemState::enabled);
    EXPECT_EQ(t.item('P'), ItemState::pressed);
    EXPECT_EQ(t.item('M'), ItemState::enabled);
}

TEST(SpectrumView, PeakIsTracedToTheTopEdgeAtItsFrequency) {
    SpectrumBench t(cosines(1024, {{64, 2.0}}));
    std::vector<int> top_columns;
    const shell::ViewGeometry g = shell::view_geometry(t.layout);
    t.visit("", [&] {
        // Only the top two rows are searched. The trace is scaled so that the highest bin touches
        // the upper edge, and the rest of it stays well below.
        const shell::ViewRect v = g.viewport;
        top_columns = t.columns_with_colour(v.left, v.top, v.right, v.top + 1, t.palette.trace);
    });
    // Bin 64 is 6.25 Hz of the band [0, 25] Hz.
    const int x = g.viewport.left + static_cast<int>(64 * (g.viewport_width() / 25.0) * (100.0 / 1024));
    // 6.25 Hz is a quarter of the band, so the peak belongs a quarter of the way across. One
    // column either side is allowed for the steep flanks of the line.
    ASSERT_FALSE(top_columns.empty());
    EXPECT_GE(top_columns.front(), x - 1);
    EXPECT_LE(top_columns.back(), x + 1);
}

// A long block puts many bins on each pixel column: the trace is still exactly the
// line from bin 0 through every bin in turn, for every band and both modes.
TEST(SpectrumView, TheTraceIsTheLineThroughEveryBin) {
    // Repeatable noise: the generator wraps modulo 2 to the 32nd, and its top 24 bits divided by 2
    // to the 24th give values from 0 up to, but not including, 1.
    std::vector<double> noise(65536);
    std::uint32_t seed = 2024;
    for (double& x : noise) {
        seed = seed * 1664525u + 1013904223u;
        x = static_cast<double>(seed >> 8) / (1 << 24);
    }
    // No key leaves power at 25 Hz, "iiiii" widens the band to 50 Hz, "dddd" narrows it to 5 Hz
    // and "m" shows magnitudes at 25 Hz.
    for (const std::string typed : {"", "iiiii", "dddd", "m"}) {
        SCOPED_TRACE("typed \"" + typed + "\"");
        SpectrumBench t(noise);
        const shell::ViewGeometry g = shell::view_geometry(t.layout);
        const shell::ViewRect v = g.viewport;
        std::vector<int> drawn;
        // The pixels are copied while the view is still open, since leaving it brings back the
        // main menu.
        t.visit(typed, [&] { drawn = t.region(v.left, v.top, v.right, v.bottom); });

        const spectrum::SpectrumFeature& f = t.feature;
        const bool power = f.mode == spectrum::SpectrumMode::power;
        const std::span<const double> block = power ? f.spectrum.powers() : f.spectrum.magnitudes();
        const double top = power ? f.spectrum.maximum_power : f.spectrum.maximum_magnitude;
        const int width = g.viewport_width(), height = g.viewport_height();
        const double df = 100.0 / f.spectrum.size();
        platform::GraphicsSurface every_bin;
        every_bin.open();
        every_bin.set_viewport(v.left, v.top, v.right, v.bottom, true);
        every_bin.clear_viewport();
        every_bin.set_colour(t.palette.trace);
        // Zero maps to the bottom of the viewport and the largest value to the top. With a height
        // of 100 and a top of 4, a value of 1 lands on row 75. The fraction is cut off, not
        // rounded, and the comparison below needs the same row to the pixel.
        auto y_of = [&](double value) { return static_cast<int>(height + value * (-height / top)); };
        every_bin.move_to(0, y_of(block[0]));
        const int points = spectrum::traced_points(f.range, df, 50.0, static_cast<std::int32_t>(block.size()));
        // Makes sure the case tests what it claims: with fewer bins than columns, drawing every
        // bin and drawing per column would hardly differ.
        ASSERT_GT(points, 2 * width) << "several bins a column";
        for (int i = 0; i < points; ++i) every_bin.line_to(static_cast<int>(i * (width / f.range) * df), y_of(block[i]));

        int differing = 0;
        for (int y = v.top; y <= v.bottom; ++y) {
            for (int x = v.left; x <= v.right; ++x) {
                // `drawn` holds only the viewport, row by row, while the reference is indexed over
                // the full screen, 640 pixels a row. Only the trace colour is compared, so axes
                // and grid in other colours do not count.
                const bool lit = drawn[(y - v.top) * (v.right - v.left + 1) + (x - v.left)] == t.palette.trace;
                differing += lit != (every_bin.pixels()[static_cast<std::size_t>(y) * 640 + x] == t.palette.trace);
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(SpectrumView, AMeanPeriodOfThreeDigitsIsReadWholeInThePanel) {
    SpectrumBench t(cosines(1024, {{8, 2.0}}));
    const shell::ViewGeometry g = shell::view_geometry(t.layout);
    const std::string text = "(128 samp. intervals)";
    // The line under "Mean Period" (row 45 of the panel), one line step high.
    const int step = static_cast<int>(1.25 * 11), top = g.info_panel.top + 2 * step + 45;
    int shown = 0;
    t.visit("", [&] {
        shown = t.count_colour(g.info_panel.left, top, g.info_panel.right, top + step - 1, t.palette.value);
        t.snapshot("spectrum_view_mean_period_128.png");
    });
    // Bin 8 of 1024 gives 1024 / 8 = 128 sampling intervals, the three digits this test needs.
    ASSERT_EQ(t.state.file_info.mean_period, 128);
    platform::GraphicsSurface open_screen;
    open_screen.set_text_style(4);
    open_screen.set_colour(t.palette.value);
    open_screen.out_text_xy(100, 100, text);
    // The same text drawn alone gives the full pixel count. Fewer pixels in the panel would mean
    // that part of it was cut off or painted over.
    EXPECT_EQ(shown, test_support::count_colour(open_screen, 0, 0, open_screen.max_x(), open_screen.max_y(),
                                                t.palette.value));
}

TEST(SpectrumView, ComputesOnceUntilThePointsChange) {
    SpectrumBench t(cosines(1000, {{100, 1.0}}));
    t.visit("");
    ASSERT_EQ(t.feature.spectrum.size(), 1024) << "1000 points: S = 1024";
    t.feature.spectrum.values[7] = -1.0;  // a mark that a recomputation would remove
    t.visit("");
    EXPECT_EQ(t.feature.spectrum.values[7], -1.0) << "nothing changed: not recomputed";

    shell::set_points(t.state, 900);
    t.visit("");
    // 900 points still need a transform of 1024, so the size cannot show a recomputation. The mark
    // does: no magnitude is negative, so a value of at least 0 means that the -1 was overwritten.
    EXPECT_EQ(t.feature.spectrum.size(), 1024);
    EXPECT_GE(t.feature.spectrum.values[7], 0.0) << "900 points: recomputed";
    EXPECT_FALSE(spectrum::spectrum_out_of_date(t.feature, t.state));
}

// A step is a tenth of the 50 Hz Nyquist frequency, 5 Hz, and the band starts at 25. Thus "ddi"
// goes 20, 15, 20, and five steps up followed by nine down go from 50 to 5. Steps past either end
// leave the band as it is.
TEST(SpectrumView, BandStepsByTenthsOfNyquistBetweenItsEnds) {
    struct Case {
        std::string typed;
        double range;
        char disabled;  // the step item disabled at the end reached
    };
    const Case cases[] = {
        {"iiiii", 50.0, 'I'},
        {"iiiiii", 50.0, 'I'},  // the sixth is ignored
        {"dddd", 5.0, 'D'},
        {"iiiiiddddddddd", 5.0, 'D'},
        {"ddi", 20.0, 0},
    };
    for (const Case& c : cases) {
        SpectrumBench t(cosines(1024, {{64, 2.0}}));
        t.visit(c.typed);
        EXPECT_EQ(t.feature.range, c.range) << c.typed;
        for (char key : {'I', 'D'}) {
            // With `disabled` at 0 neither key matches, so both step items must be enabled in the
            // middle of the range.
            EXPECT_EQ(t.item(key), key == c.disabled ? ItemState::disabled : ItemState::enabled) << c.typed << ", " << key;
        }
    }
}

TEST(SpectrumView, MagnitudeAndPowerGiveTheirOwnMeasuresAndMeanPeriod) {
    // The power weighs the stronger cosine more than the magnitude does, so its
    // mean bin lies nearer to it.
    SpectrumBench t(cosines(1024, {{16, 1.0}, {256, 3.0}}));
    t.visit("");
    // Kept aside because the next visit, in the other mode, overwrites the period in the file
    // state.
    const std::int16_t power_period = t.state.file_info.mean_period;
    t.visit("m", [&] { t.snapshot("spectrum_view_magnitude.png"); });
    EXPECT_EQ(t.feature.mode, spectrum::SpectrumMode::magnitude);
    EXPECT_EQ(t.item('M'), ItemState::pressed);
    EXPECT_EQ(t.item('P'), ItemState::enabled);
    // Magnitude: mean bin (16 + 3 * 256) / 4 = 196 -> 5.22 -> 5; power: mean bin
    // (16 + 9 * 256) / 10 = 232 -> 4.41 -> 4.
    EXPECT_EQ(power_period, 4);
    EXPECT_EQ(t.state.file_info.mean_period, 5);
    // Going back to power restores its own period, so each change of mode has to set the period
    // again even though the spectrum is not recomputed.
    t.visit("p");
    EXPECT_EQ(t.state.file_info.mean_period, 4);
    EXPECT_EQ(t.item('P'), ItemState::pressed);
}

// Counts line feeds, so a last line without one would be missed.
int line_count(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(SpectrumView, SavingWritesHalfTheTransformSizeLinesToBothFilesAndDisablesSave) {
    SpectrumBench t(cosines(1000, {{64, 2.0}}));
    t.visit("s");
    const std::string magnitudes = t.folder.read("WAVE.MAG"), powers = t.folder.read("WAVE.PWR");
    // 1000 points are transformed at 1024, and each file holds one value for each of the 512 bins,
    // entry 0 included.
    EXPECT_EQ(line_count(magnitudes), 512);
    EXPECT_EQ(line_count(powers), 512);
    char first[64];
    // The first line is entry 0 with the six decimals that %lf prints by default.
    std::snprintf(first, sizeof first, "%lf\n", t.feature.spectrum.values[0]);
    EXPECT_EQ(magnitudes.substr(0, magnitudes.find('\n') + 1), first);
    EXPECT_FALSE(t.feature.unsaved);
    EXPECT_EQ(t.item('S'), ItemState::disabled);

    t.visit("s");  // disabled: nothing happens
    EXPECT_EQ(t.item('S'), ItemState::disabled);
    // Dropping one point makes the spectrum out of date. The next visit computes it again, and the
    // new values have not been saved.
    shell::set_points(t.state, 999);
    t.visit("");
    EXPECT_EQ(t.item('S'), ItemState::enabled) << "recomputed: unsaved again";
}

TEST(SpectrumView, AFileThatCannotBeWrittenIsReportedAndSaveStaysAvailable) {
    SpectrumBench t(cosines(1024, {{64, 2.0}}));
    std::filesystem::create_directory(t.folder.file("WAVE.PWR"));  // no file can replace a folder
    t.record_screens();
    // "s" starts the save and the space dismisses the message box that reports the failure.
    t.visit("s ");
    bool reported = false;
    // All recorded screens are searched, so the test does not depend on how many keys were awaited
    // before the box appeared.
    for (std::size_t i = 0; i < t.screens.size(); ++i) {
        reported = reported || t.showed_message_box(i, "FILE ERROR:", "Could not write WAVE.PWR.");
    }
    EXPECT_TRUE(reported);
    // One file that cannot be written is enough to keep the whole spectrum marked as unsaved.
    EXPECT_TRUE(t.feature.unsaved);
    EXPECT_EQ(t.item('S'), ItemState::enabled);
}

TEST(SpectrumView, WithoutAFiniteMeanPeriodItSaysSoAndKeepsTheOldOne) {
    std::vector<double> alternating(256);
    // The mean is exactly 0 and 256 is a power of two, so nothing is padded and all the weight
    // falls into the Nyquist term, which is kept in entry 0.
    for (int j = 0; j < 256; ++j) alternating[j] = j % 2 ? 1.0 : -1.0;
    struct Case {
        const char* name;
        std::vector<double> series;
        const char* text;
    };
    const Case cases[] = {
        {"constant", std::vector<double>(300, 4.0), "Spectrum is zero: mean period unchanged."},
        {"alternating", alternating, "Mean frequency is 0 Hz: mean period unchanged."},
    };
    for (const Case& c : cases) {
        SpectrumBench t(c.series);
        // Read before the visit, as the point is that the view leaves this value alone.
        const std::int16_t period = t.state.file_info.mean_period;
        t.record_screens();
        t.visit(" ");
        // Screen 0 is the main menu waiting for "s". The box is expected on the very next screen,
        // so it appears on entry, before the view takes a key; the typed space dismisses it.
        EXPECT_TRUE(t.showed_message_box(1, "NO MEAN PERIOD:", c.text)) << c.name;
        EXPECT_EQ(t.state.file_info.mean_period, period) << c.name;
    }
}

}  // namespace
