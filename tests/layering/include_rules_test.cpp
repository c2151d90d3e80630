/*
 * Checks the two functions on which the layering tests rest: include_lines, which picks the
 * include directives out of a source text, and forbidden_include, which judges one including file
 * against one target. The tests hand both of them plain strings and open no file themselves. The
 * scan is tried on one short text. The layer rules are tried on a table in which permitted and
 * refused includes stand side by side, so that a rule grown too strict fails as surely as one
 * grown too lax.
 */
#include "tests/layering/include_rules.h"

#include <gtest/gtest.h>

namespace layering {
namespace {

TEST(IncludeLines, FindsBothFormsWithTheirLineNumbers) {
    const auto lines = include_lines(
        "// #include \"not/this.h\" is a comment\n"
        "#include <SDL.h>\n"
        "  #  include \"drivano/engine/engine.h\"  // trailing words\n"
        "#pragma once\n"
        "#include \"unterminated\n"
        "#define include_guard\n"
        "#include<vector>");
    // An ASSERT, since the checks below index up to lines[2] and must not run on a shorter result.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].line, 2);
    EXPECT_EQ(lines[0].target, "SDL.h");
    EXPECT_TRUE(lines[0].angled);
    EXPECT_EQ(lines[1].line, 3);
    EXPECT_EQ(lines[1].target, "drivano/engine/engine.h");
    EXPECT_FALSE(lines[1].angled);
    // Lines that give no result still count: this is the third include found, yet its number is 7.
    EXPECT_EQ(lines[2].line, 7);
    EXPECT_EQ(lines[2].target, "vector");
}

TEST(ForbiddenInclude, FollowsTheLayers) {
    // Only whether a reason comes back is compared, not its wording, so messages can change
    // without touching the table.
    struct Case {
        const char* file;
        const char* target;
        bool angled;
        bool forbidden;
    };
    // Quoted targets are written as paths from the top of the tree, the form in which resolved()
    // passes them on in the tree test. Many rows work as pairs: vortelix/fft/fft.h is refused to
    // vortelix/shell/workbench_state.h but granted to vortelix/surrogate/surrogates.cpp. Tests may
    // be freer than the code they test: drivano/engine/ may not include drivano/fatal_error.h,
    // while tests/drivano/engine/engine_test.cpp may include drivano/result_files.h. When a rule
    // changes, add both a row it refuses and a near one it still permits.
    const Case cases[] = {
        // The machine's libraries: platform/ and its tests only, in either form.
        {"platform/graphics/sdl_window.cpp", "SDL.h", true, false},
        {"tests/platform/console/curses_keys_test.cpp", "curses.h", true, false},
        {"vortelix/shell/menu.cpp", "SDL.h", true, true},
        {"vortelix/shell/menu.cpp", "SDL2/SDL_events.h", true, true},
        {"drivano/status/console_status.cpp", "ncursesw/curses.h", true, true},
        {"drivano/status/console_status.cpp", "curses.h", false, true},
        {"tests/support/x_screenshot.cpp", "png.h", true, true},
        {"common/data_file.cpp", "vector", true, false},
        // The two programs share only common/ and platform/.
        {"drivano/run_driver.cpp", "vortelix/generate/lorenz_flow.h", false, true},
        {"vortelix/exponents/slopes.cpp", "drivano/engine/engine.h", false, true},
        {"tests/vortelix/e2e/workbench_window_test.cpp", "drivano/result_files.h", false, true},
        {"tests/drivano_cli/command_line_forms_test.cpp", "vortelix/shell/menu.h", false, true},
        {"tests/fuzz/drivano/batch_fuzz.cpp", "vortelix/shell/data_loader.h", false, true},
        {"tests/fuzz/vortelix/data_loader_fuzz.cpp", "drivano/series_reader.h", false, true},
        {"tests/fuzz/vortelix/data_loader_fuzz.cpp", "vortelix/shell/data_loader.h", false, false},
        {"drivano/run_driver.cpp", "platform/files.h", false, false},
        {"vortelix/exponents/slopes.cpp", "common/data_file.h", false, false},
        // DRIVANO's engine and status display know nothing of the program around them.
        {"drivano/engine/engine_options.cpp", "drivano/fatal_error.h", false, true},
        {"drivano/status/message_pause.cpp", "drivano/run_driver.h", false, true},
        {"drivano/engine/fast_engine.cpp", "drivano/status/status_display.h", false, false},
        {"drivano/run_driver.cpp", "drivano/engine/engine.h", false, false},
        {"tests/drivano/engine/engine_test.cpp", "drivano/result_files.h", false, false},
        // The engine shows one face; its internal/ headers are its own and its tests'.
        {"drivano/run_driver.cpp", "drivano/engine/internal/embedding.h", false, true},
        {"bench/scaling_bench.cpp", "drivano/engine/internal/parallel_loop.h", false, true},
        {"drivano/engine/fast_engine.cpp", "drivano/engine/internal/parallel_loop.h", false, false},
        {"tests/drivano/engine/fast_engine_test.cpp", "drivano/engine/internal/parallel_loop.h", false, false},
        // The shell knows no feature.
        {"vortelix/shell/startup.cpp", "vortelix/exponents/analysis_view.h", false, true},
        {"vortelix/shell/startup.cpp", "vortelix/workbench_menus.h", false, true},
        {"tests/vortelix/shell/menu_test.cpp", "vortelix/generate/lorenz_flow.h", false, true},
        {"vortelix/shell/startup.cpp", "vortelix/shell/menu.h", false, false},
        {"vortelix/shell/workbench_state.h", "vortelix/randomness/random_sources.h", false, false},
        {"vortelix/shell/workbench_state.h", "vortelix/fft/fft.h", false, true},
        {"vortelix/exponents/analysis_view.cpp", "vortelix/shell/menu.h", false, false},
        {"vortelix/workbench_menus.cpp", "vortelix/exponents/analysis_view.h", false, false},
        // A feature builds on the shell and the transforms, never on another feature.
        {"vortelix/delay/delay_view.cpp", "vortelix/spectrum/spectrum.h", false, true},
        {"vortelix/views/time_series_view.cpp", "vortelix/other/histogram.h", false, true},
        {"tests/vortelix/program/workbench_menus_test.cpp", "vortelix/exponents/analysis_view.h", false, false},
        {"vortelix/surrogate/surrogates.cpp", "vortelix/fft/fft.h", false, false},
        {"vortelix/surrogate/surrogates.h", "vortelix/randomness/random_sources.h", false, false},
        {"vortelix/randomness/random_sources.h", "vortelix/generate/noise.h", false, true},
        {"vortelix/delay/delay_view.cpp", "vortelix/delay/delay_drawing.h", false, false},
        {"vortelix/main.cpp", "vortelix/spectrum/spectrum_feature.h", false, false},
        // common/ stands below everything, platform/ below the programs.
        {"common/data_file.cpp", "platform/files.h", false, true},
        {"common/data_file.h", "drivano/engine/run_spec.h", false, true},
        {"tests/common/data_file_test.cpp", "vortelix/shell/menu.h", false, true},
        {"platform/files.cpp", "drivano/fatal_error.h", false, true},
        {"platform/files.cpp", "vortelix/shell/menu.h", false, true},
        {"platform/files.cpp", "common/result.h", false, false},
        // Outside the programs and their layers nothing is checked but the libraries.
        {"bench/scaling_bench.cpp", "drivano/engine/engine.h", false, false},
        {"bench/scaling_bench.cpp", "vortelix/generate/lorenz_flow.h", false, false},
    };
    for (const Case& c : cases) {
        // EXPECT lets the loop go on, so one run shows every row with a wrong verdict, and the
        // message names the pair because the line number is the same for all.
        EXPECT_EQ(forbidden_include(c.file, c.target, c.angled).has_value(), c.forbidden)
            << c.file << " including " << c.target;
    }
}

}  // namespace
}  // namespace layering
