#include "vortelix/shell/startup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "common/format.h"
#include "platform/clock.h"
#include "platform/graphics/graphics_surface.h"
#include "platform/graphics/text_screen.h"
#include "platform/memory.h"
#include "platform/terminal_key.h"
#include "vortelix/randomness/random_sources.h"
#include "vortelix/shell/file_info_panel.h"
#include "vortelix/shell/file_state.h"
#include "vortelix/shell/menu.h"
#include "vortelix/shell/sub_menu.h"
#include "vortelix/shell/title_panel.h"
#include "vortelix/shell/workbench_screen.h"
#include "vortelix/shell/workbench_state.h"

namespace shell {

MemoryAdvice advise_series_size(std::uint64_t free_bytes) {
    MemoryAdvice advice;
    advice.kilobytes = free_bytes / 1024.0;
    // The report's advice: a fifth of the memory for the series and the
    // computations on it, at 8 bytes a value, rounded down to a power of two.
    const double x = advice.kilobytes * 1024 / 5 / 8;
    if (x < 1.0) return advice;  // log10 of 0 is undefined; less than one value fits
    const int n = std::min(static_cast<int>(std::log10(x) / std::log10(2.0)), 30);
    advice.recommended_points = static_cast<std::int64_t>(std::pow(2.0, n));
    return advice;
}

std::uint64_t free_memory_bytes() { return platform::available_memory_bytes(); }

std::string memory_report_text(const MemoryAdvice& advice) {
    return common::format_text("Amount of free memory in far heap: %.1lf KB\n"
                               "Recommended maximum time series size: %lld data points\n\n"
                               "Press any key to continue.",
                               advice.kilobytes, static_cast<long long>(advice.recommended_points));
}

void report_free_memory() {
    platform::restore_text_screen();
    std::fputs(memory_report_text(advise_series_size(free_memory_bytes())).c_str(), stdout);
    std::fflush(stdout);
    if (platform::standard_input_is_terminal()) platform::read_terminal_key();
    // Ends the last line where the screen is not cleared (output to a pipe or file).
    std::fputs("\n", stdout);
    std::fflush(stdout);
    platform::restore_text_screen();
}

common::Result<ScreenSetup> open_workbench_screen(platform::GraphicsSurface& surface) {
    platform::restore_text_screen();
    if (!surface.open()) return common::Failure{no_display_text};
    ScreenSetup setup;
    setup.palette = choose_palette(surface.max_colour());
    setup.layout = compute_screen_layout(surface);
    return setup;
}

void start_workbench_state(Workbench& workbench) {
    WorkbenchState& state = workbench.state;
    state.cursor_buffers = allocate_cursor_buffers(workbench.surface, workbench.layout);
    reset_file_state(state, FileState::none);
    // The clock runs from the program's start and the memory report waited for a
    // key, so the seed follows the user's timing.
    randomness::seed_random_sources(state.random, workbench.clock.ticks());
}

void draw_main_screen(Workbench& workbench) {
    draw_title_panel(workbench, main_menu_heading, true);
    draw_menu(workbench, workbench.state.main_menu);
    draw_file_info(workbench, PanelPart::frame);
    draw_file_info(workbench, PanelPart::contents);
}

Reaction exit_program(Workbench& workbench, const ChosenItem& exit_item) {
    press_menu_item(workbench, exit_item);
    close_workbench_screen(workbench.surface);
    return Reaction::leave;
}

}  // namespace shell
