// Snapshots of the shell's screens for looking at: the main menu under a message
// box, a status box with a progress box, a text-input box, and a sub-menu. Written
// to <build folder>/artifacts/; each test also checks that the box it shows goes
// away without a trace.
#include <gtest/gtest.h>

#include "platform/graphics/png_snapshot.h"
#include "tests/support/build_tree.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/menu.h"
#include "vortelix/shell/startup.h"
#include "tests/support/offscreen_workbench.h"

namespace {

using shell::MenuItem;
using shell::MenuTable;
using test_support::OffscreenWorkbench;

// A detail of the screen enlarged `zoom` times (from its top-left corner), for
// looking at single pixels: bevels, shadows, bold strokes.
void save_detail(const OffscreenWorkbench& t, int x1, int y1, int zoom, const std::string& name) {
    platform::GraphicsSurface detail;
    for (int y = 0; y <= detail.max_y(); ++y)
        for (int x = 0; x <= detail.max_x(); ++x)
            detail.put_pixel(x, y, t.surface.get_pixel(x1 + x / zoom, y1 + y / zoom));
    const common::Result<void> saved = platform::save_png(detail, test_support::artifact_path(name));
    EXPECT_TRUE(saved) << saved.message();
}

TEST(ShellScreenshots, MainMenuUnderAMessageBox) {
    OffscreenWorkbench t;
    shell::start_workbench_state(t.workbench);  // the menus in their states without a file
    shell::draw_title_panel(t.workbench, "Main Menu", true);
    shell::draw_menu(t.workbench, t.state.main_menu);
    const auto before = t.pixels();
    t.snapshot("shell_main_menu.png");

    t.keys.on_wait = [&](int) { t.snapshot("shell_message_box.png"); };
    t.keys.push(" ");
    shell::message_box(t.workbench, "INPUT OUT OF RANGE", "Embedding dimension must be greater than 1.");
    EXPECT_EQ(t.pixels(), before);
}

TEST(ShellScreenshots, StatusAndProgressBoxes) {
    OffscreenWorkbench t;
    shell::start_workbench_state(t.workbench);  // the menus in their states without a file
    shell::draw_title_panel(t.workbench, "Generate Surrogate Data Set", true);
    shell::draw_menu(t.workbench, t.state.main_menu);
    const auto before = t.pixels();
    shell::open_status_box(t.workbench, "Generating phase-randomized surrogate", "One moment please.");
    shell::show_progress(t.workbench, -1);
    shell::show_progress(t.workbench, 37.8);
    t.snapshot("shell_status_progress.png");
    save_detail(t, 140, 200, 3, "shell_status_progress_detail.png");
    shell::show_progress(t.workbench, 101);
    shell::close_status_box(t.workbench, "Generating phase-randomized surrogate", "One moment please.");
    EXPECT_EQ(t.pixels(), before);
}

TEST(ShellScreenshots, InputBoxOverASubMenu) {
    OffscreenWorkbench t;
    MenuTable menu = t.state.file_info_menu;
    for (auto& item : menu.items) item.state = shell::ItemState::enabled;
    shell::draw_title_panel(t.workbench, "Set File Info", true);
    menu.items[2].state = shell::ItemState::pressed;
    menu.items[7].state = shell::ItemState::disabled;
    shell::draw_menu(t.workbench, menu);
    t.snapshot("shell_sub_menu.png");
    save_detail(t, 0, 60, 3, "shell_sub_menu_detail.png");
    const auto before = t.pixels();

    t.keys.on_wait = [&](int read) {
        if (read == 2) t.snapshot("shell_input_box.png");
    };
    t.keys.push("\b5\r");
    std::string buffer = "1000";
    shell::input_text(t.workbench, "Enter number of data points (2-5000):", buffer, 5);
    EXPECT_EQ(buffer, "1005");
    EXPECT_EQ(t.pixels(), before);
}

}  // namespace
