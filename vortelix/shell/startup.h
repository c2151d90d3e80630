// The workbench's start and its ordinary end: the free-memory report on the text
// screen, the opening of the graphics screen with its layout and palette, the
// shared state in its start values, the main screen, and "E~x~it Program".
//
// The main menu itself names every feature, so the program's wiring builds it
// (vortelix::make_workbench_state) into WorkbenchState::main_menu; nothing here
// knows a feature.
#pragma once

#include <cstdint>
#include <string>

#include "common/result.h"
#include "vortelix/shell/menu.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/screen_layout.h"

namespace platform {
class GraphicsSurface;
}

namespace shell {

struct Workbench;
struct WorkbenchState;

// The advice of the memory report for B free bytes: K = B / 1024 kilobytes, and
// with x = K * 1024 / 5 / 8 (= B / 40) the recommended maximum series length
// P = trunc(2^n), n = trunc(log10(x) / log10(2)) (0 when x < 1), at most 2^30, the
// largest power of two a data file's rows reach. Advice only: nothing enforces it.
struct MemoryAdvice {
    double kilobytes = 0.0;
    std::int64_t recommended_points = 0;
};
MemoryAdvice advise_series_size(std::uint64_t free_bytes);

// The available memory the system reports.
std::uint64_t free_memory_bytes();

// The three lines of the report, the last without a line end.
std::string memory_report_text(const MemoryAdvice& advice);

// Clears the text screen, prints the report, waits for a key when standard input
// is a terminal (otherwise nobody could press one), and clears the text screen.
void report_free_memory();

// Opens the graphics screen (a window when the display offers one) and derives the
// palette and the layout from it; fails with no_display_text when the display
// cannot be opened.
struct ScreenSetup {
    ScreenLayout layout;
    Palette palette;
};
common::Result<ScreenSetup> open_workbench_screen(platform::GraphicsSurface& surface);

// Puts the shared state in its start values: the cursor column buffers allocated,
// no file (only the file-independent items enabled), and the random sources seeded
// from the clock. The features start without results (their records' start values).
// The menus must already be wired in `workbench.state`.
void start_workbench_state(Workbench& workbench);

// The main screen: the title panel with "Main Menu" over a cleared screen, the main
// menu, and the file-info panel's frame and contents.
void draw_main_screen(Workbench& workbench);

// Handler of the main-menu item "E~x~it Program": animates its key, closes the
// graphics screen and leaves the main menu.
Reaction exit_program(Workbench& workbench, const ChosenItem& exit_item);

inline constexpr const char* no_display_text =
    "VORTELIX needs a graphics display: no window could be opened.\n";

}  // namespace shell
