// ConsoleStatus: DRIVANO's status screen on an 80x25 TextConsole.
//
// Owns the layout of the screen (title bar on rows 1, 2 and 25, the status box with
// the run's parameters and a three-line message log, the progress box with its
// 34-cell bar and the two times), the colour scheme, the run clock and the final
// wait for Esc. Draws on any TextConsole, reads keys from any KeySource and time
// from any Clock, so tests run it on a MemoryConsole with scripted keys and a fake
// clock.
#pragma once

#include <cstdint>

#include "drivano/status/status_colours.h"
#include "drivano/status/message_pause.h"
#include "drivano/status/status_display.h"
#include "platform/clock.h"
#include "platform/console/text_console.h"
#include "platform/keyboard.h"

namespace drivano {

// The free line of text under the title.
inline constexpr const char* status_notice_line =
    "Nearest-neighbour divergence and correlation sums of a time series";
inline constexpr const char* status_title = "DRIVANO  Ver. 1.0";

class ConsoleStatus : public StatusDisplay {
public:
    ConsoleStatus(platform::TextConsole& console, platform::KeySource& keys, platform::Clock& clock);

    // StatusDisplay
    void choose_colour_scheme() override;
    void draw_title_screen() override;
    void show_status(StatusEvent event, const StatusContext& context) override;
    void restore_text_screen() override;
    void reset_shown_seconds() override { last_shown_seconds_ = 0; }

    // ProgressMonitor
    bool update_progress(double percentage) override;
    std::int64_t now_ticks() override { return clock_.ticks(); }
    std::int64_t run_clock_start() const override { return run_clock_start_; }
    void set_run_clock_start(std::int64_t ticks) override { run_clock_start_ = ticks; }

    // The drawing steps, relative to the current text window.
    void draw_double_box(int left, int top, int right, int bottom);
    // Moves the message log (rows 10 to 12) up by one line; row 12 becomes empty.
    void scroll_message_area();
    // Waits until `seconds` have passed (0: without end) or `key` was pressed (0: any
    // key). Other keys are read and dropped.
    void wait_for_key_or_time(double seconds, int key);

    // The pause after each status message (1.5 s unless the user sets another).
    void set_message_pause_ms(int milliseconds) { message_pause_ms_ = milliseconds; }

    const StatusColours& colours() const { return colours_; }
    std::int64_t run_clock_end() const { return run_clock_end_; }

private:
    void use_colours(int foreground, int background);
    void write_at(int column, int row, std::string_view text);
    void show_message(const std::string& message);
    void draw_parameters(const RunSpec& run);
    void open_progress_box();
    void close_progress_box();
    void draw_progress(double percentage);

    platform::TextConsole& console_;
    platform::KeySource& keys_;
    platform::Clock& clock_;
    StatusColours colours_ = colour_scheme;
    std::int64_t run_clock_start_ = 0;
    std::int64_t run_clock_end_ = 0;
    int last_shown_seconds_ = 0;
    int message_pause_ms_ = default_message_pause_ms;
};

}  // namespace drivano
