// The workbench as the program wires it (vortelix::make_workbench_state), on the
// offscreen surface: the harness of every test that runs the workbench's menus,
// dialogs and views. A feature test is a few lines:
//
//   test_support::OffscreenWorkbench t;      // the program's menus and state
//   t.start();                               // start-up and the main screen
//   t.keys.push("g");                        // script the user's keys ...
//   t.keys.probe([&] { t.snapshot("generate_menu.png"); });  // ... and look between them
//   t.keys.push("x");
//   t.run_main_menu();                       // then check t.state, files, pixels
//
// The keys are test_support::ProbedKeys; the speaker and the clock write one log
// ("tone 100", "delay 10", "silence", "delay 150"); time moves only when waited on.
// With record_screens() the screen is kept each time a key is asked for, and
// showed_message_box / showed_input_box tell whether one of those screens showed
// a given dialog.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/graphics/graphics_surface.h"
#include "platform/speaker.h"
#include "tests/support/probed_keys.h"
#include "vortelix/shell/menu.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/screen_layout.h"
#include "vortelix/shell/startup.h"
#include "vortelix/shell/workbench_context.h"
#include "vortelix/shell/workbench_state.h"
#include "vortelix/workbench_menus.h"

namespace shell {
struct BoxRect;

// Names for the failure messages of the tests.
void PrintTo(ItemState state, std::ostream* out);
void PrintTo(Reaction reaction, std::ostream* out);
}  // namespace shell

namespace test_support {

struct OffscreenWorkbench {
    OffscreenWorkbench();
    OffscreenWorkbench(const OffscreenWorkbench&) = delete;
    OffscreenWorkbench& operator=(const OffscreenWorkbench&) = delete;

    platform::GraphicsSurface surface;  // no window
    shell::ScreenSetup setup;
    const shell::ScreenLayout& layout = setup.layout;
    const shell::Palette& palette = setup.palette;
    ProbedKeys keys;
    std::vector<std::string> log;  // what the speaker and the clock were asked to do, in order
    platform::RecordingSpeaker speaker{log};
    platform::RecordingClock clock{log};
    std::unique_ptr<vortelix::ProgramState> program = vortelix::make_workbench_state();
    shell::WorkbenchState& state = program->shell;
    shell::Workbench workbench{surface, setup.layout, setup.palette, keys, speaker, clock, state};

    // Start-up as the program makes it: the shared state in its start values (no
    // file) and the main screen.
    void start();

    // Makes `series` the current data file root.DAT (as a generator leaves it, with
    // the hand-over's default settings) sampled at `rate` Hz; writes no file.
    void adopt_series(const std::string& root, std::vector<double> series, double rate);

    // Runs the main menu: true when Exit Program ended it, false when it was
    // waiting for a key after the script ran out (the screen is the one the user
    // sees then).
    bool run_main_menu();

    // Types `typed` for `handler` and requires that every key was used.
    template <typename Handler>
    void run(Handler handler, std::string_view typed) {
        screens.clear();
        keys.push(typed);
        handler(workbench);
        expect_keys_used(typed);
    }

    // The same for the item of `hot_key` in `table`, chosen as the menu's loop
    // chooses it (whatever its state); returns what its handler said comes next.
    shell::Reaction run_item(shell::MenuTable& table, char hot_key, std::string_view typed);

    // The framebuffer, one colour index a pixel.
    std::vector<std::uint8_t> pixels() const;
    int pixel(int x, int y) const { return surface.get_pixel(x, y); }
    int count_colour(int x1, int y1, int x2, int y2, int colour) const;
    // The pixels of a rectangle, row by row (both corners included).
    std::vector<int> region(int x1, int y1, int x2, int y2) const;
    // Columns x1..x2 holding at least one pixel of `colour` between rows y1 and y2.
    std::vector<int> columns_with_colour(int x1, int y1, int x2, int y2, int colour) const;
    // Fills the screen with a pattern of every colour, so that a restore that puts
    // back the wrong pixels (or a shifted rectangle) cannot pass by accident.
    void fill_with_pattern();
    // Saves the screen as a PNG artefact (test_support::artifact_path).
    void snapshot(const std::string& name) const;

    // From now on the screen is kept in `screens` each time a key is asked for;
    // run() starts the list afresh.
    void record_screens();
    std::vector<std::vector<std::uint8_t>> screens;

    // Whether the screen kept when key number `wait` (from 0) was asked for showed
    // this message box, or this text-input box, exactly as it is drawn alone; a
    // failure names the box and says what the screen showed instead.
    testing::AssertionResult showed_message_box(std::size_t wait, const std::string& title, const std::string& text);
    testing::AssertionResult showed_input_box(std::size_t wait, const std::string& prompt,
                                              const std::string& proposed, int max_len);
    // How many of the screens kept showed this message box.
    int message_boxes_shown(const std::string& title, const std::string& text);

    // The face of a box drawn with (x, y, W, H): everything inside its outline.
    static std::vector<int> face(const std::vector<std::uint8_t>& screen, const shell::BoxRect& box);

private:
    void expect_keys_used(std::string_view typed) const;
};

}  // namespace test_support
