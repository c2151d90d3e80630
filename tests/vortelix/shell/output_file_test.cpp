// Writing a made series to its data file and handing the file over as the current
// one: the file replaced safely, a failed write reported with the previous data
// file still current, and the file info, menus, cached results and series after a
// hand-over.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "file_info_fixture.h"
#include "tests/support/file_info_text.h"
#include "tests/support/file_text.h"
#include "vortelix/shell/file_info_panel.h"
#include "vortelix/shell/output_file.h"

namespace {

using shell_testing::FileInfoBench;
using shell_testing::table_text;

using test_support::read_file;

// The path is relative, so this lists the folder the test runs in, the same one that the benches
// write to. Directory iteration has no fixed order, and the sort makes a comparison with a literal
// list possible.
std::vector<std::string> folder_names() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CreateOutputFile, ReplacesAnOldFileAndLeavesNothingElse) {
    FileInfoBench bench;
    // The old text is longer than the new one, so the exact comparison below would also fail on a
    // tail of it left behind.
    bench.folder.write("HENON.DAT", "old contents, longer than the new ones\n");
    EXPECT_TRUE(shell::create_output_file(bench.workbench, "HENON", "DAT", "1.000000\t2.000000\n"));
    EXPECT_EQ(read_file("HENON.DAT"), "1.000000\t2.000000\n");
    // The whole listing is compared, so a leftover helper file fails the test whatever its name
    // is.
    EXPECT_EQ(folder_names(), std::vector<std::string>{"HENON.DAT"});
    EXPECT_TRUE(bench.log.empty()) << "no dialog, no sound";
}

TEST(CreateOutputFile, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept) {
    FileInfoBench bench;
    // A folder of the file's name cannot be replaced by a file.
    std::filesystem::create_directory("LORENZ.DAT");
    // The file inside keeps the folder from being empty, so a plain remove of the name fails as
    // well. It also shows afterwards that the folder was left alone.
    bench.folder.write("LORENZ.DAT/KEEP", "kept");
    bench.screens.clear();
    // The message box takes this key, so it must be queued before the call. The check that none
    // remain shows that the box really waited for it.
    bench.keys.push(" ");
    EXPECT_FALSE(shell::create_output_file(bench.workbench, "LORENZ", "DAT", "1.000000\n2.000000\n"));
    EXPECT_TRUE(bench.showed_message_box(0, "FILE ERROR:", "Unable to write file 'LORENZ.DAT'."));
    EXPECT_EQ(bench.keys.remaining(), 0u);
    EXPECT_EQ(read_file("LORENZ.DAT/KEEP"), "kept");
    EXPECT_EQ(folder_names(), std::vector<std::string>{"LORENZ.DAT"}) << "no temporary file left";
}

// A bench with TEST.DAT (1000 rows, 2 columns) loaded and every result flag cleared.
struct LoadedBench : FileInfoBench {
    // The values differ from those a load sets (3, 1, and 100 twice for 1000 rows, at 1 Hz), so a
    // test can tell a kept value from a reset one. The fields are written directly, hence the
    // interval is given by hand as 1 / 50 = 0.02.
    LoadedBench() {
        folder.write("TEST.DAT", table_text(1000, 2));
        load("TEST.DAT");
        state.file_info.embedding_dimension = 7;
        state.file_info.reconstruction_delay = 9;
        state.file_info.mean_period = 11;
        state.file_info.analysis_time = 13;
        state.file_info.sampling_rate = 50.0;
        state.file_info.sampling_interval = 0.02;
    }
};

TEST(AdoptWrittenSeries, MakesTheWrittenFileCurrentWithTheSettingsGiven) {
    LoadedBench bench;
    // Versions are only compared for change, so the tests do not depend on how far a hand-over
    // advances them.
    const std::uint32_t version = bench.state.versions.series;
    const std::uint32_t rate_version = bench.state.versions.sampling_rate;
    // The explicit zeros in the settings must arrive as zeros: the text below expects "mp 0, T 0"
    // and not a value worked out from the 5 points. The rate of 100 Hz must also give the interval
    // 0.01 s.
    shell::WrittenSeries written{"LORENZ", "DAT", shell::TimeSeries(5, 0.25), 3, 5,
                                 shell::AnalysisSettings{3, 1, 0, 0}, 100.0};
    shell::adopt_written_series(bench.workbench, std::move(written));

    EXPECT_EQ(test_support::file_info_text(bench.state.file_info),
              "LORENZ.DAT (series of LORENZ.DAT) 1 of 3, N 5 of 5, m 3, J 1, mp 0, T 0, 100 Hz, 0.01 s");
    EXPECT_EQ(bench.state.series, shell::TimeSeries(5, 0.25));
    EXPECT_NE(bench.state.versions.series, version) << "a new series";
    EXPECT_NE(bench.state.versions.sampling_rate, rate_version) << "a new rate";
}

TEST(AdoptWrittenSeries, KeepsWhatItIsNotGiven) {
    LoadedBench bench;
    // Both optionals are empty, so the settings and the rate of the bench must survive. The 600
    // points in use are fewer than the 1000 values, which shows that the two counts are carried
    // separately.
    shell::WrittenSeries written{"TEST", "GAU", shell::TimeSeries(1000, 1.0), 1, 600, std::nullopt, std::nullopt};
    shell::adopt_written_series(bench.workbench, std::move(written));
    EXPECT_EQ(test_support::file_info_text(bench.state.file_info),
              "TEST.GAU (series of TEST.GAU) 1 of 1, N 600 of 1000, m 7, J 9, mp 11, T 13, 50 Hz, 0.02 s");
}

TEST(AdoptWrittenSeries, EnablesTheFileDependentItemsButNotFilter) {
    FileInfoBench bench;  // no file yet: only F, G and X of the main menu enabled
    shell::adopt_written_series(bench.workbench,
                                {"GNOISE", "DAT", shell::TimeSeries(10, 0.0), 1, 10, shell::AnalysisSettings{},
                                 std::nullopt});
    for (const shell::MenuItem& item : bench.state.main_menu.items)
        EXPECT_EQ(item.state, item.hot_key == 'I' ? shell::ItemState::disabled : shell::ItemState::enabled) << item.hot_key;
    for (const shell::MenuItem& item : bench.state.file_info_menu.items)
        EXPECT_EQ(item.state, shell::ItemState::enabled) << item.hot_key;
    // Default-made settings give 10 and 50 here, unlike the explicit zeros of the first hand-over
    // test.
    EXPECT_EQ(bench.state.file_info.mean_period, 10);
    EXPECT_EQ(bench.state.file_info.analysis_time, 50);
}

TEST(AdoptWrittenSeries, RedrawsThePanelWithTheNewFile) {
    LoadedBench bench;
    shell::adopt_written_series(bench.workbench,
                                {"HENON", "DAT", shell::TimeSeries(200, 0.0), 2, 200, shell::AnalysisSettings{},
                                 std::nullopt});
    // The expected picture comes from drawing the same file info on a fresh screen, so the test
    // holds no pixel values of its own.
    test_support::OffscreenWorkbench reference;
    reference.state.file_info = bench.state.file_info;
    shell::draw_file_info(reference.workbench, shell::PanelPart::contents);
    // The compared region starts m + 2 pixels inside the panel, which leaves its frame out, since
    // the reference draws the contents only. With a key width of 29, m is 7 and the region spans x
    // from 9 to 630.
    const int m = bench.layout.key_width / 4;
    const int top = bench.layout.panel_top + 2;
    EXPECT_EQ(bench.region(m + 2, top, 639 - m - 2, 479 - m - 2), reference.region(m + 2, top, 639 - m - 2, 479 - m - 2));
}

}  // namespace
