#include "vortelix/surrogate/surrogate_menu.h"

#include <algorithm>
#include <new>
#include <span>
#include <string>

#include "common/format.h"
#include "platform/clock.h"
#include "vortelix/shell/dialogs.h"
#include "vortelix/shell/derived_series.h"
#include "vortelix/shell/sub_menu.h"
#include "vortelix/shell/workbench_screen.h"
#include "vortelix/shell/workbench_state.h"
#include "vortelix/surrogate/surrogate_name.h"

namespace surrogate {

namespace {

constexpr const char* ranking_title = "RANKING DATA:";
constexpr int shuffle_pause_ms = 1000;
constexpr int transform_pause_ms = 100;
constexpr int saving_pause_ms = 1500;

// The sequence-randomized kind sets the hand-over's start settings; the other kinds
// keep them.
constexpr shell::AnalysisSettings shuffled_settings{};

// The work arrays are made inside the computation; exhausted memory stops the
// workbench, as everywhere.
template <typename Compute>
std::vector<double> computed(Compute compute) {
    try {
        return compute();
    } catch (const std::bad_alloc&) {
        shell::fatal_error("OUT OF MEMORY: surrogate data array\n");
    }
}

}  // namespace

std::string transform_title(int direction, std::int32_t complex_points) {
    return "COMPUTING " + std::to_string(complex_points) + "-POINT FFT (" + (direction > 0 ? "1" : "2") + " of 2):";
}

void StatusBoxProgress::transform_begins(int direction, std::int32_t complex_points) {
    shell::open_status_box(workbench_, transform_title(direction, complex_points), shell::one_moment_text);
    shell::show_progress(workbench_, -1);
}

void StatusBoxProgress::transform_progress(double percent) { shell::show_progress(workbench_, percent); }

void StatusBoxProgress::transform_ends(int direction, std::int32_t complex_points) {
    shell::show_progress(workbench_, 100);
    workbench_.clock.delay_ms(transform_pause_ms);
    shell::show_progress(workbench_, 101);
    shell::close_status_box(workbench_, transform_title(direction, complex_points), shell::one_moment_text);
}

void StatusBoxProgress::ranking_begins() { shell::open_status_box(workbench_, ranking_title, shell::one_moment_text); }

void StatusBoxProgress::ranking_ends() { shell::close_status_box(workbench_, ranking_title, shell::one_moment_text); }

void StatusBoxProgress::iteration(int number, int cap) {
    iterations_end();
    iteration_text_ = common::format_text("Iteration %d of at most %d.", number, cap);
    shell::open_status_box(workbench_, iterating_title, iteration_text_);
}

void StatusBoxProgress::iterations_end() {
    if (iteration_text_.empty()) return;
    shell::close_status_box(workbench_, iterating_title, iteration_text_);
    iteration_text_.clear();
}

namespace {

// Makes, writes and hands over a surrogate of the given kind, with the status and
// progress boxes of its steps.
void generate_surrogate(shell::Workbench& workbench, SurrogateKind kind) {
    shell::WorkbenchState& state = workbench.state;
    const int points = state.file_info.points;
    if (!surrogate_points_allowed(points) || points > static_cast<int>(state.series.size())) {
        shell::message_box(workbench, too_many_points_title, too_many_points_text);
        return;
    }
    const std::span<const double> data = std::span<const double>(state.series).first(points);
    const std::string root = surrogate_root(state.file_info.root, static_cast<int>(kind));
    const std::string name = shell::data_file_name(root, state.file_info.extension);

    if (kind == SurrogateKind::sequence_randomized) {
        const std::string title = shell::generating_file_title(name);
        shell::open_status_box(workbench, title, shell::one_moment_text);
        workbench.clock.delay_ms(shuffle_pause_ms);
        std::vector<double> shuffled = computed([&] { return sequence_randomized(data, state.random); });
        shell::write_derived_series(workbench, title, root, state.file_info.extension, std::move(shuffled),
                                    shuffled_settings);
        return;
    }
    StatusBoxProgress progress(workbench);
    std::vector<double> values = computed([&] { return make_surrogate(kind, data, state.random, progress); });
    const std::string title = "SAVING FILE '" + name + "':";
    shell::open_status_box(workbench, title, shell::one_moment_text);
    workbench.clock.delay_ms(saving_pause_ms);
    shell::write_derived_series(workbench, title, root, state.file_info.extension, std::move(values), std::nullopt);
}

}  // namespace

shell::MenuTable make_surrogate_menu() {
    const auto action = [](SurrogateKind kind) {
        return shell::pressing([kind](shell::Workbench& w) { generate_surrogate(w, kind); });
    };
    shell::MenuTable menu;
    menu.items = {
        {'S', "~S~equence-Randomized", shell::ItemState::enabled, action(SurrogateKind::sequence_randomized)},
        {'P', "~P~hase-Randomized", shell::ItemState::enabled, action(SurrogateKind::phase_randomized)},
        {'W', "Phase-Randomized (~W~indowed)", shell::ItemState::enabled,
         action(SurrogateKind::phase_randomized_windowed)},
        {'G', "~G~aussian-Scaled", shell::ItemState::enabled, action(SurrogateKind::gaussian_scaled)},
        {'I', "~I~terated Amplitude-Adjusted", shell::ItemState::enabled,
         action(SurrogateKind::iterated_amplitude_adjusted)},
        {'X', "E~x~it to Main Menu", shell::ItemState::enabled, shell::exit_to_main_menu},
    };
    return menu;
}

}  // namespace surrogate
