/*
 * Takes a press of a sub-menu item through to a new data file: generate_surrogate refuses counts
 * and sizes that cannot work, computes the surrogate from a view of the current series, and hands
 * the values to write_derived_series. While a Fourier-based kind runs, the computation calls back
 * into StatusBoxProgress, which turns its steps into boxes on the screen and carries an Esc back
 * as a stop. That object remembers which boxes are open, so an early end is tidied up by one call
 * of close_open_boxes. An empty result stands for memory that ran out.
 */
#include "vortelix/surrogate/surrogate_menu.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "common/allocation.h"
#include "common/format.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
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

// The work arrays are made inside the computation; memory the heap refuses all
// the same leaves no surrogate (empty), and the caller says so.
template <typename Compute>
std::vector<double> computed(Compute compute) {
    // The empty vector cannot be mistaken for a surrogate, since generate_surrogate lets through
    // only counts of two points or more.
    return common::unless_out_of_memory(compute, [] { return std::vector<double>{}; });
}

}  // namespace

std::string no_memory_text(int points) {
    return common::format_text("Not enough memory for a surrogate of %ld points.", static_cast<long>(points));
}

bool surrogate_fits_in_memory(SurrogateKind kind, int points, std::uint64_t available_bytes) {
    // The comparison is strict: 1000 points of the sequence-randomized kind need 8000 bytes, so
    // 8000 available are refused and 8001 are enough.
    return available_bytes == 0 || surrogate_memory_bytes(kind, points) < available_bytes;
}

std::string transform_title(int direction, std::int32_t complex_points) {
    return "COMPUTING " + std::to_string(complex_points) + "-POINT FFT (" + (direction > 0 ? "1" : "2") + " of 2):";
}

void StatusBoxProgress::transform_begins(int direction, std::int32_t complex_points) {
    // The status box goes up first because the progress box lies inside it. The value -1 opens the
    // progress box and 101, in close_open_boxes, takes it down; both lie outside the percentages.
    open_status(transform_title(direction, complex_points), shell::one_moment_text);
    shell::show_progress(workbench_, -1);
    progress_open_ = true;
}

void StatusBoxProgress::transform_progress(double percent) { shell::show_progress(workbench_, percent); }

void StatusBoxProgress::transform_ends(int, std::int32_t) {
    shell::show_progress(workbench_, 100);
    workbench_.clock.delay_ms(transform_pause_ms);
    close_open_boxes();
}

void StatusBoxProgress::ranking_begins() { open_status(ranking_title, shell::one_moment_text); }

void StatusBoxProgress::ranking_ends() { close_open_boxes(); }

void StatusBoxProgress::iteration(int number, int cap) {
    open_status(iterating_title, common::format_text("Iteration %d of at most %d.", number, cap));
}

void StatusBoxProgress::iterations_end() { close_open_boxes(); }

bool StatusBoxProgress::stop_requested() {
    // Only an Esc at the front is taken: keys typed ahead for the menu stay queued.
    if (workbench_.keys.take_next_key_if(platform::key_escape)) stopped_ = true;
    // Once set, the flag is never cleared, so one object serves one computation;
    // generate_surrogate makes a new one for each run.
    return stopped_;
}

void StatusBoxProgress::close_open_boxes() {
    // The inner box goes first. Clearing the flag and the title makes a second call do nothing, so
    // callers need not know which boxes are open.
    if (progress_open_) shell::show_progress(workbench_, 101);
    progress_open_ = false;
    if (status_title_.empty()) return;
    shell::close_status_box(workbench_, status_title_, status_text_);
    status_title_.clear();
}

void StatusBoxProgress::open_status(std::string title, std::string text) {
    // The old box must be closed before the members are overwritten, since close_status_box is
    // given the title and text that box was opened with.
    close_open_boxes();
    status_title_ = std::move(title);
    status_text_ = std::move(text);
    shell::open_status_box(workbench_, status_title_, status_text_);
}

namespace {

// Makes, writes and hands over a surrogate of the given kind, with the status and
// progress boxes of its steps.
void generate_surrogate(shell::Workbench& workbench, SurrogateKind kind) {
    shell::WorkbenchState& state = workbench.state;
    const int points = state.file_info.points;
    // The second test keeps first(points) below within the series; a span reaching past its source
    // would be undefined behaviour.
    if (!surrogate_points_allowed(points) || points > static_cast<int>(state.series.size())) {
        shell::message_box(workbench, too_many_points_title, too_many_points_text);
        return;
    }
    if (!surrogate_fits_in_memory(kind, points, platform::available_memory_bytes())) {
        shell::message_box(workbench, no_memory_title, no_memory_text(points));
        return;
    }
    const std::span<const double> data = std::span<const double>(state.series).first(points);
    const std::string root = surrogate_root(state.file_info.root, static_cast<int>(kind));
    const std::string name = shell::data_file_name(root, state.file_info.extension);

    // This kind reports to no observer, so its box is opened here and is still open when
    // write_derived_series gets its title; only the out-of-memory path closes it by hand.
    if (kind == SurrogateKind::sequence_randomized) {
        const std::string title = shell::generating_file_title(name);
        shell::open_status_box(workbench, title, shell::one_moment_text);
        workbench.clock.delay_ms(shuffle_pause_ms);
        std::vector<double> shuffled = computed([&] { return sequence_randomized(data, state.random); });
        if (shuffled.empty()) {
            shell::close_status_box(workbench, title, shell::one_moment_text);
            shell::message_box(workbench, no_memory_title, no_memory_text(points));
            return;
        }
        shell::write_derived_series(workbench, title, root, state.file_info.extension, std::move(shuffled),
                                    shuffled_settings);
        return;
    }
    StatusBoxProgress progress(workbench);
    std::vector<double> values = computed([&] { return make_surrogate(kind, data, state.random, progress); });
    // Tested before the empty result, so that a stop never brings up the out-of-memory message,
    // whatever values came back.
    if (progress.stopped()) {  // Esc: the menu as it was
        progress.close_open_boxes();
        return;
    }
    if (values.empty()) {
        progress.close_open_boxes();
        shell::message_box(workbench, no_memory_title, no_memory_text(points));
        return;
    }
    const std::string title = "SAVING FILE '" + name + "':";
    shell::open_status_box(workbench, title, shell::one_moment_text);
    workbench.clock.delay_ms(saving_pause_ms);
    shell::write_derived_series(workbench, title, root, state.file_info.extension, std::move(values), std::nullopt);
}

}  // namespace

shell::MenuTable make_surrogate_menu() {
    const auto action = [](SurrogateKind kind) {
        // The kind is captured by value because the handler runs after this function has returned;
        // the workbench arrives with each press, so the table keeps no reference to it.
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
        shell::exit_to_main_menu_item(),
    };
    return menu;
}

}  // namespace surrogate
