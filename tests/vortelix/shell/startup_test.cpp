// Start-up and Exit Program: the memory report's advice, the shared state after
// start-up, the main screen, and the main menu loop until Exit Program.
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "file_info_fixture.h"
#include "platform/graphics/png_snapshot.h"
#include "vortelix/randomness/random_sources.h"
#include "vortelix/shell/menu.h"
#include "vortelix/shell/startup.h"
#include "vortelix/shell/workbench_screen.h"

namespace {

using shell_testing::FileInfoBench;

TEST(MemoryReport, AdviceFollowsTheFreeMemory) {
    const struct {
        std::uint64_t bytes;
        const char* kilobytes;
        std::int64_t points;
    } cases[] = {
        {100000, "97.7", 2048},      // x = 2500, n = 11
        {1000000, "976.6", 16384},   // x = 25000, n = 14
        {1000000000, "976562.5", 16777216},  // x = 2.5e7, n = 24: no longer held at 16384
        {40, "0.0", 1},              // x = 1, n = 0
        {39, "0.0", 0},              // less than one value: no logarithm of 0
        {0, "0.0", 0},
        {std::numeric_limits<std::uint32_t>::max(), "4194304.0", 67108864},
        {64ull << 30, "67108864.0", 1073741824},  // 64 GB: 2^30, the largest power of two of rows
    };
    for (const auto& c : cases) {
        const shell::MemoryAdvice advice = shell::advise_series_size(c.bytes);
        EXPECT_EQ(advice.recommended_points, c.points) << c.bytes;
        char text[32];
        std::snprintf(text, sizeof text, "%.1lf", advice.kilobytes);
        EXPECT_STREQ(text, c.kilobytes) << c.bytes;
    }
}

TEST(MemoryReport, TextOfTheReport) {
    EXPECT_EQ(shell::memory_report_text(shell::advise_series_size(100000)),
              "Amount of free memory in far heap: 97.7 KB\n"
              "Recommended maximum time series size: 2048 data points\n\n"
              "Press any key to continue.");
}

TEST(MemoryReport, FreeMemoryIsTheSystemsAvailableMemorySaturated) {
    // Whatever the machine has, the advice is a power of two no larger than 2^30.
    const shell::MemoryAdvice advice = shell::advise_series_size(shell::free_memory_bytes());
    EXPECT_GT(shell::free_memory_bytes(), 0u);
    EXPECT_LE(advice.recommended_points, std::int64_t{1} << 30);
    EXPECT_EQ(advice.recommended_points & (advice.recommended_points - 1), 0);
}

TEST(StartUp, SharedStateStartsWithNoFileAndSeededSources) {
    FileInfoBench t;
    const std::uint32_t version = t.state.versions.series;
    shell::start_workbench_state(t.workbench);

    EXPECT_NE(t.state.versions.series, version) << "no series: a version of its own";
    const std::size_t column = t.surface.image_size(0, 0, 2, shell::cursor_column_height(t.layout));
    EXPECT_EQ(t.state.cursor_buffers.reconstruction.size(), column);
    EXPECT_EQ(t.state.cursor_buffers.plot1.size(), column);
    EXPECT_EQ(t.state.cursor_buffers.plot2.size(), column);
    EXPECT_EQ(t.state.file_info.root, "<NONE>");
    for (const auto& item : t.state.main_menu.items) {
        const bool enabled = item.hot_key == 'F' || item.hot_key == 'G' || item.hot_key == 'X';
        EXPECT_EQ(item.state, enabled ? shell::ItemState::enabled : shell::ItemState::disabled) << item.label;
    }
    bool seeded = false;
    for (int entry : t.state.random.table()) seeded |= entry != 0;
    EXPECT_TRUE(seeded);
}

TEST(StartUp, MainMenuIgnoresLettersOfDisabledItemsAndExitProgramEndsTheLoop) {
    FileInfoBench t;
    shell::start_workbench_state(t.workbench);
    shell::draw_main_screen(t.workbench);
    t.snapshot("startup_main_screen.png");
    const auto main_screen = t.pixels();

    // Letters of disabled items and letters that are no hot key, in both cases.
    t.run([](shell::Workbench& w) { shell::run_menu(w, w.state.main_menu); }, "tTpsrldiuoqz1 x");
    for (std::size_t i = 0; i + 1 < t.screens.size(); ++i) EXPECT_EQ(t.screens[i], main_screen) << "key " << i;
    // Only the X key clicked: down and up, 100 Hz for 10 ms, then 150 ms each.
    const std::vector<std::string> expected = {"tone 100", "delay 10", "silence", "delay 150",
                                               "tone 100", "delay 10", "silence", "delay 150"};
    EXPECT_EQ(t.log, expected);
    EXPECT_FALSE(t.surface.is_open()) << "Exit Program closed the graphics screen";
}

TEST(StartUp, SetFileInfoAndBackFromTheMainMenu) {
    FileInfoBench t;
    shell::start_workbench_state(t.workbench);
    shell::draw_main_screen(t.workbench);
    const auto main_screen = t.pixels();
    t.run([](shell::Workbench& w) { shell::run_menu(w, w.state.main_menu); }, "fxX");
    ASSERT_EQ(t.screens.size(), 3u);
    EXPECT_NE(t.screens[1], main_screen) << "the Set File Info menu was shown";
    EXPECT_EQ(t.screens[2], main_screen) << "its Exit puts back the main screen";
}

}  // namespace
