// Snapshots of the shell's screens for looking at: the main menu under a message
// box, a status box with a progress box, a text-input box, and a sub-menu. Written
// to <build folder>/artifacts/; each test also checks that the box it shows goes
// away without a trace.
#include <gtest/gtest.h>

#include "platform/graphics/png_snapshot.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/menu.h"
#include "workbench_fixture.h"

namespace {

using shell::MenuItem;
using shell::MenuTable;
using shell_testing::TestWorkbench;

// The main menu as the program starts without a file.
MenuTable main_menu_at_start() {
    const struct {
        char key;
        const char* label;
        std::int16_t state;
    } items[] = {{'F', "Set ~F~ile Info", 0},
                 {'G', "~G~enerate Time Series", 0},
                 {'U', "Generate S~u~rrogate Data Set", 2},
                 {'T', "View ~T~ime Series", 2},
                 {'P', "View Delay ~P~ortrait", 2},
                 {'S', "View ~S~pectrum", 2},
                 {'R', "Estimate ~R~econstruct. Delay", 2},
                 {'L', "Estimate ~L~yapunov Exponent", 2},
                 {'D', "Estimate Correl. ~D~imension", 2},
                 {'I', "F~i~lter Time Series", 2},
                 {'O', "~O~ther Features", 2},
                 {'X', "E~x~it Program", 0}};
    MenuTable table;
    for (const auto& item : items) table.items.push_back(MenuItem{item.key, item.label, item.state, {}});
    return table;
}

MenuTable set_file_info_menu() {
    const struct {
        char key;
        const char* label;
    } items[] = {{'F', "~F~ile Name"},           {'N', "Series ~N~umber"},       {'P', "Data ~P~oints"},
                 {'E', "~E~mbedding Dimension"}, {'R', "~R~econstruction Delay"}, {'M', "~M~ean Period"},
                 {'A', "~A~nalysis Time"},       {'S', "~S~ampling Rate"},       {'X', "E~x~it to Main Menu"}};
    MenuTable table;
    for (const auto& item : items) table.items.push_back(MenuItem{item.key, item.label, 0, {}});
    return table;
}

void save(const TestWorkbench& t, const std::string& name) {
    std::string error;
    EXPECT_TRUE(platform::save_png(t.surface, shell_testing::artifact_path(name), 1, &error)) << error;
}

// A detail of the screen enlarged `zoom` times (from its top-left corner), for
// looking at single pixels: bevels, shadows, bold strokes.
void save_detail(const TestWorkbench& t, int x1, int y1, int zoom, const std::string& name) {
    platform::GraphicsSurface detail;
    for (int y = 0; y <= detail.max_y(); ++y)
        for (int x = 0; x <= detail.max_x(); ++x)
            detail.put_pixel(x, y, t.surface.get_pixel(x1 + x / zoom, y1 + y / zoom));
    std::string error;
    EXPECT_TRUE(platform::save_png(detail, shell_testing::artifact_path(name), 1, &error)) << error;
}

TEST(ShellScreenshots, MainMenuUnderAMessageBox) {
    TestWorkbench t;
    MenuTable menu = main_menu_at_start();
    shell::draw_title_panel(t.workbench, "Main Menu", true);
    shell::draw_menu(t.workbench, menu);
    const auto before = t.pixels();
    save(t, "shell_main_menu.png");

    t.keys.on_wait = [&](int) { save(t, "shell_message_box.png"); };
    t.keys.push(" ");
    shell::message_box(t.workbench, "INPUT OUT OF RANGE", "Embedding dimension must be greater than 1.");
    EXPECT_EQ(t.pixels(), before);
}

TEST(ShellScreenshots, StatusAndProgressBoxes) {
    TestWorkbench t;
    MenuTable menu = main_menu_at_start();
    shell::draw_title_panel(t.workbench, "Generate Surrogate Data Set", true);
    shell::draw_menu(t.workbench, menu);
    const auto before = t.pixels();
    shell::open_status_box(t.workbench, "Generating phase-randomized surrogate", "One moment please.");
    shell::show_progress(t.workbench, -1);
    shell::show_progress(t.workbench, 37.8);
    save(t, "shell_status_progress.png");
    save_detail(t, 140, 200, 3, "shell_status_progress_detail.png");
    shell::show_progress(t.workbench, 101);
    shell::close_status_box(t.workbench, "Generating phase-randomized surrogate", "One moment please.");
    EXPECT_EQ(t.pixels(), before);
}

TEST(ShellScreenshots, InputBoxOverASubMenu) {
    TestWorkbench t;
    MenuTable menu = set_file_info_menu();
    shell::draw_title_panel(t.workbench, "Set File Info", true);
    menu.items[2].state = shell::item_pressed;
    menu.items[7].state = shell::item_disabled;
    shell::draw_menu(t.workbench, menu);
    save(t, "shell_sub_menu.png");
    save_detail(t, 0, 60, 3, "shell_sub_menu_detail.png");
    const auto before = t.pixels();

    t.keys.on_wait = [&](int read) {
        if (read == 2) save(t, "shell_input_box.png");
    };
    t.keys.push("\b5\r");
    std::string buffer = "1000";
    shell::input_text(t.workbench, "Enter number of data points (2-5000):", buffer, 5);
    EXPECT_EQ(buffer, "1005");
    EXPECT_EQ(t.pixels(), before);
}

}  // namespace
