// A workbench with its shared state for the file-info, loader and start-up tests:
// the offscreen test workbench, the Set File Info menu, a main menu of the same
// keys and labels as the program's (its feature items do nothing here), a
// temporary current folder for data files, and a way to look at the dialogs the
// handlers show while they wait for a key.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vortelix/shell/dialog_geometry.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/file_info_menu.h"
#include "vortelix/shell/file_state.h"
#include "vortelix/shell/startup.h"
#include "vortelix/shell/workbench_state.h"
#include "workbench_fixture.h"

namespace shell_testing {

inline shell::MenuTable stand_in_main_menu() {
    using shell::item_disabled;
    using shell::item_enabled;
    shell::MenuTable menu;
    menu.items = {
        {'F', "Set ~F~ile Info", item_enabled, shell::file_info_menu},
        {'G', "~G~enerate Time Series", item_enabled, {}},
        {'U', "Generate S~u~rrogate Data Set", item_disabled, {}},
        {'T', "View ~T~ime Series", item_disabled, {}},
        {'P', "View Delay ~P~ortrait", item_disabled, {}},
        {'S', "View ~S~pectrum", item_disabled, {}},
        {'R', "Estimate ~R~econstruct. Delay", item_disabled, {}},
        {'L', "Estimate ~L~yapunov Exponent", item_disabled, {}},
        {'D', "Estimate Correl. ~D~imension", item_disabled, {}},
        {'I', "F~i~lter Time Series", item_disabled, {}},
        {'O', "~O~ther Features", item_enabled, {}},
        {'X', "E~x~it Program", item_enabled, shell::exit_program},
    };
    return menu;
}

// The current folder, for the duration of a test, is a fresh empty folder.
class TemporaryFolder {
public:
    TemporaryFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("vortelix_shell_" + std::string(test->name()) + "_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~TemporaryFolder() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    static void write(const std::string& name, const std::string& contents) {
        std::ofstream(name, std::ios::binary) << contents;
    }

private:
    std::filesystem::path path_, previous_;
};

// n rows of `columns` values; row j holds j + 1, 10 (j + 1), 100 (j + 1), ...
inline std::string table_text(int rows, int columns) {
    std::string text;
    for (int j = 0; j < rows; ++j) {
        double value = j + 1;
        for (int k = 0; k < columns; ++k, value *= 10) {
            text += std::to_string(value);
            text += k + 1 < columns ? "\t" : "\n";
        }
    }
    return text;
}

struct FileInfoBench : TestWorkbench {
    shell::WorkbenchState state;
    TemporaryFolder folder;
    // The screen as it was each time a key was awaited during the last run().
    std::vector<std::vector<std::uint8_t>> screens;

    FileInfoBench() {
        state.main_menu = stand_in_main_menu();
        state.file_info_menu = shell::make_file_info_menu();
        workbench.state = &state;
        shell::reset_file_state(state, shell::file_state_none);
        keys.on_wait = [this](int) { screens.push_back(pixels()); };
    }

    // Types `keys` for `handler` and requires that every key was used.
    template <typename Handler>
    void run(Handler handler, std::string_view typed) {
        screens.clear();
        keys.push(typed);
        handler(workbench);
        EXPECT_EQ(keys.remaining(), 0u) << "keys left over after \"" << typed << "\"";
    }

    // Loads `name` through the File Name item, as a user typing it.
    void load(const std::string& name) { run(shell::choose_file_name, name + "\r"); }

    // The face of a box drawn with (x, y, W, H): everything inside its outline.
    static std::vector<int> face(const std::vector<std::uint8_t>& screen, const shell::BoxRect& box) {
        std::vector<int> values;
        for (int y = box.y + 1; y <= box.y + box.height - 3; ++y)
            for (int x = box.x + 1; x <= box.x + box.width - 3; ++x) values.push_back(screen[y * 640 + x]);
        return values;
    }

    // The face of a message box with these texts, drawn alone on a fresh screen.
    static std::vector<int> message_box_face(const std::string& title, const std::string& text) {
        TestWorkbench reference;
        std::vector<std::uint8_t> shown;
        reference.keys.on_wait = [&](int) { shown = reference.pixels(); };
        reference.keys.push(" ");
        shell::message_box(reference.workbench, title, text);
        return face(shown, shell::message_box_rect(reference.workbench, title, text));
    }

    // The face of a text-input box with this prompt, proposal and length.
    static std::vector<int> input_box_face(const std::string& prompt, const std::string& proposed, int max_len) {
        TestWorkbench reference;
        std::vector<std::uint8_t> shown;
        reference.keys.on_wait = [&](int) { shown = reference.pixels(); };
        reference.keys.push("\x1b");
        std::string buffer = proposed;
        shell::input_text(reference.workbench, prompt, buffer, max_len);
        return face(shown, shell::input_box_rect(reference.workbench, prompt, max_len));
    }

    // Whether the screen seen when the last run() awaited its key number `wait`
    // (from 0) showed this message box.
    bool showed_message_box(std::size_t wait, const std::string& title, const std::string& text) {
        if (wait >= screens.size()) return false;
        return face(screens[wait], shell::message_box_rect(workbench, title, text)) ==
               message_box_face(title, text);
    }

    bool showed_input_box(std::size_t wait, const std::string& prompt, const std::string& proposed, int max_len) {
        if (wait >= screens.size()) return false;
        return face(screens[wait], shell::input_box_rect(workbench, prompt, max_len)) ==
               input_box_face(prompt, proposed, max_len);
    }

    void clear_result_flags() {
        state.results.spectrum = {false, false};
        auto& delay = state.results.delay;
        delay.autocorrelation_stale = delay.displacement_stale = delay.displacement_incomplete = delay.unsaved =
            false;
    }
};

}  // namespace shell_testing
