// An offscreen workbench for the analysis views: the software surface without a
// window, keys given in advance with probes between them (a probe runs when the
// view waits for the next key and sees what the user would see), a silent speaker
// and a clock that only moves when waited on. The current folder is a temporary
// one holding the result files of the test, and the file info names "LORENZ".
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>

#include "platform/clock.h"
#include "platform/graphics/graphics_surface.h"
#include "platform/graphics/png_snapshot.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "tests/support/surface_probe.h"
#include "tests/vortelix/exponents/temp_folder.h"
#include "vortelix/shell/menu.h"
#include "vortelix/shell/palette.h"
#include "vortelix/shell/screen_layout.h"
#include "vortelix/shell/workbench_context.h"
#include "vortelix/shell/workbench_screen.h"
#include "vortelix/shell/workbench_state.h"

namespace exponents_test {

class ProbedKeys final : public platform::KeySource {
public:
    void push(std::string_view keys) {
        for (char c : keys) steps_.emplace_back(static_cast<int>(static_cast<unsigned char>(c)));
    }
    void probe(std::function<void()> look) { steps_.emplace_back(std::move(look)); }

    bool key_waiting() override { return next_is_key(); }
    int read_key() override {
        while (!steps_.empty() && std::holds_alternative<std::function<void()>>(steps_.front())) {
            auto look = std::get<std::function<void()>>(steps_.front());
            steps_.pop_front();
            look();
        }
        if (steps_.empty()) throw platform::ScriptedKeysExhausted{};
        const int key = std::get<int>(steps_.front());
        steps_.pop_front();
        return key;
    }
    bool finished() const { return steps_.empty(); }

private:
    bool next_is_key() const { return !steps_.empty() && std::holds_alternative<int>(steps_.front()); }
    std::deque<std::variant<int, std::function<void()>>> steps_;
};

inline std::string artifact_path(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(TOOLKIT_BINARY_DIR) / "artifacts";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

struct ViewFixture {
    TempFolder folder;
    std::filesystem::path previous_folder = std::filesystem::current_path();
    platform::GraphicsSurface surface;
    shell::ScreenLayout layout;
    shell::Palette palette = shell::choose_palette(15);
    ProbedKeys keys;
    platform::SilentSpeaker speaker;
    platform::FakeClock clock;
    shell::WorkbenchState state;
    shell::Workbench workbench{surface, layout, palette, keys, speaker, clock};

    ViewFixture() {
        std::filesystem::current_path(folder.path());
        surface.open();
        layout = shell::compute_screen_layout(surface);
        surface.set_fill_colour(palette.background);
        surface.bar(0, 0, surface.max_x(), surface.max_y());
        state.cursor_buffers = shell::allocate_cursor_buffers(surface, layout);
        workbench.state = &state;
        state.file_info.root = "LORENZ";
        state.file_info.extension = "DAT";
        state.file_info.sampling_rate = 100.0;
        state.file_info.sampling_interval = 0.01;
        state.main_menu.items = {
            {'L', "Estimate ~L~yapunov Exponent", shell::item_enabled, {}},
            {'D', "Estimate Correl. ~D~imension", shell::item_enabled, {}},
            {'X', "E~x~it Program", shell::item_enabled, {}},
        };
    }
    ~ViewFixture() { std::filesystem::current_path(previous_folder); }

    int pixel(int x, int y) const { return surface.get_pixel(x, y); }
    int count_colour(int x1, int y1, int x2, int y2, int colour) const {
        return test_support::count_colour(surface, x1, y1, x2, y2, colour);
    }
    std::vector<int> region(int x1, int y1, int x2, int y2) const {
        return test_support::surface_region(surface, x1, y1, x2, y2);
    }
    void snapshot(const std::string& name) const { platform::save_png(surface, artifact_path(name)); }
};

}  // namespace exponents_test
