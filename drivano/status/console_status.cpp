#include "drivano/status/console_status.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/format.h"
#include "drivano/status/status_text.h"

namespace drivano {

namespace {

// Code page 437 characters of the screen.
constexpr char blank_fill = '\xFF';  // shown as a blank, but not a space
constexpr char frame_top_left = '\xC9';
constexpr char frame_top_right = '\xBB';
constexpr char frame_bottom_right = '\xBC';
constexpr char frame_bottom_left = '\xC8';
constexpr char frame_horizontal = '\xCD';
constexpr char frame_vertical = '\xBA';
constexpr char separator_left = '\xC7';
constexpr char separator_line = '\xC4';
constexpr char separator_right = '\xB6';
constexpr char bar_empty = '\xB0';
constexpr char bar_full = '\xDB';

// The status box: a text window whose frame covers relative columns 1 to 76, rows 1
// to 10 (screen columns 3 to 78, rows 4 to 13).
constexpr int status_window_left = 3, status_window_top = 4, status_window_right = 79, status_window_bottom = 14;
constexpr int status_box_right = 76, status_box_bottom = 10;
constexpr int separator_row = 6;

// The message log, in screen coordinates: the newest message on the last row.
constexpr int log_left = 5, log_right = 77, log_top = 10, log_bottom = 12;
constexpr int log_width = log_right - log_left + 1;

// The progress box and its bar, in screen coordinates.
constexpr int progress_left = 20, progress_top = 15, progress_right = 59, progress_bottom = 23;
constexpr int bar_row = 19, bar_first_column = 23, bar_cells = 34;
constexpr int elapsed_row = 17, remaining_row = 21, time_column = 39;

// The value fields of the parameters row, in status-window columns: where each
// begins, the width its number is right-aligned in, and the last column it may
// take (before the next field, or the column before the frame).
struct ValueField {
    int column;
    int width;
    int last;
};
constexpr ValueField series_field{18, 0, 27};
constexpr int series_earliest = 16;  // after the data file's own name (3 .. 14) and a blank
constexpr ValueField value_fields[] = {{28, 5, 39}, {41, 3, 54}, {56, 3, 67}, {69, 4, 75}};

// Where a text of `length` characters starts in its field: at the field's column,
// moved left (no earlier than `earliest`) when it would pass the field's last
// column, so that no field runs into the next or over the frame.
int start_within(const ValueField& field, std::size_t length, int earliest) {
    return std::max(earliest, std::min(field.column, field.last - static_cast<int>(length) + 1));
}

// The part of the text that fits between its start and the field's last column.
std::string cut_to_field(const ValueField& field, int start, const std::string& text) {
    return text.substr(0, static_cast<std::size_t>(std::max(0, field.last - start + 1)));
}

// N, m, J and mp under their labels, each right-aligned in its classic width (five,
// three, three and four digits) and growing to the right when longer: seven digits
// fit every field, up to eleven the first three. The blanks between the fields are
// part of the row, in the values' colours.
std::string value_row(const RunSpec& run) {
    const std::int32_t values[] = {run.N, run.m, run.J, run.mp};
    const int row_start = value_fields[0].column;
    std::string row;
    int earliest = row_start;
    for (int k = 0; k < 4; ++k) {
        const ValueField& field = value_fields[k];
        const std::string text = common::format_text("%*d", field.width, values[k]);
        const int start = start_within(field, text.size(), earliest);
        const std::string shown = cut_to_field(field, start, text);
        const auto offset = static_cast<std::size_t>(start - row_start);
        if (row.size() < offset + shown.size()) row.resize(offset + shown.size(), ' ');
        row.replace(offset, shown.size(), shown);
        earliest = start + static_cast<int>(shown.size()) + 1;
    }
    return row;
}

// "tsN of nTS" at its column, moved left over the blanks after the data file's
// name when it is longer than its room.
void series_text(const RunSpec& run, int& start, std::string& shown) {
    const std::string text = common::format_text("%d of %d", run.tsN, run.nTS);
    start = start_within(series_field, text.size(), series_earliest);
    shown = cut_to_field(series_field, start, text);
}

// Idle step of the final wait, so that it does not spin.
constexpr int wait_poll_ms = 10;

}  // namespace

ConsoleStatus::ConsoleStatus(platform::TextConsole& console, platform::KeySource& keys, platform::Clock& clock)
    : console_(console), keys_(keys), clock_(clock) {}

void ConsoleStatus::use_colours(int foreground, int background) {
    console_.set_foreground(foreground);
    console_.set_background(background);
}

void ConsoleStatus::write_at(int column, int row, std::string_view text) {
    console_.go_to(column, row);
    console_.write(text);
}

void ConsoleStatus::choose_colour_scheme() {
    colours_ = console_.colour_count() < fewest_colours_for_colour_scheme ? monochrome_scheme : colour_scheme;
    console_.set_cursor_shape(platform::CursorShape::hidden);
    console_.clear_window();
    console_.refresh();
}

void ConsoleStatus::draw_title_screen() {
    console_.reset_window();
    use_colours(colours_.screen_fg, colours_.screen_bg);
    console_.clear_window();
    use_colours(colours_.title_bar_fg, colours_.title_bar_bg);
    for (int row : {1, 25, 2}) {
        console_.go_to(1, row);
        console_.clear_to_end_of_line();
    }
    use_colours(colours_.old_message_fg, colours_.old_message_bg);
    write_at(8, 2, status_notice_line);
    use_colours(colours_.value_fg, colours_.value_bg);
    const int title_length = static_cast<int>(std::string_view(status_title).size());
    write_at(40 - title_length / 2, 1, status_title);
    console_.refresh();
}

void ConsoleStatus::draw_double_box(int left, int top, int right, int bottom) {
    const std::string fill(static_cast<std::size_t>(right - left + 1), blank_fill);
    for (int row = top; row <= bottom; ++row) write_at(left, row, fill);
    write_at(left, top, std::string(1, frame_top_left));
    write_at(right, top, std::string(1, frame_top_right));
    write_at(right, bottom, std::string(1, frame_bottom_right));
    write_at(left, bottom, std::string(1, frame_bottom_left));
    const std::string edge(static_cast<std::size_t>(right - left - 1), frame_horizontal);
    write_at(left + 1, top, edge);
    write_at(left + 1, bottom, edge);
    for (int row = top + 1; row < bottom; ++row) {
        write_at(left, row, std::string(1, frame_vertical));
        write_at(right, row, std::string(1, frame_vertical));
    }
}

void ConsoleStatus::show_status(StatusEvent event, const StatusContext& context) {
    console_.set_window(status_window_left, status_window_top, status_window_right, status_window_bottom);
    if (event == StatusEvent::frame) {
        use_colours(colours_.frame_fg, colours_.box_bg);
        draw_double_box(1, 1, status_box_right, status_box_bottom);
        write_at(status_box_right / 2 - 3, 1, "Status");
        write_at(1, separator_row, std::string(1, separator_left));
        write_at(status_box_right, separator_row, std::string(1, separator_right));
        write_at(2, separator_row, std::string(status_box_right - 2, separator_line));
    } else if (event == StatusEvent::parameters) {
        draw_parameters(context.run);
    } else if (auto message = status_message(event, context, run_clock_end_ - run_clock_start_)) {
        show_message(*message);
    }
    console_.reset_window();
    console_.refresh();

    if (event == StatusEvent::done) {
        wait_for_key_or_time(context.final_wait_seconds, platform::key_escape);
    } else if (event != StatusEvent::frame && event != StatusEvent::parameters) {
        clock_.delay_ms(message_pause_ms_);  // long enough to read the message
    }
}

void ConsoleStatus::draw_parameters(const RunSpec& run) {
    // The values of a previous batch run may be longer than the new ones: their
    // rows are blanked first, in the colours of a freshly drawn box.
    use_colours(colours_.frame_fg, colours_.box_bg);
    write_at(2, 3, std::string(status_box_right - 2, blank_fill));
    write_at(52, 5, std::string(status_box_right - 52, blank_fill));

    use_colours(colours_.text_fg, colours_.box_bg);
    write_at(3, 2, "Data File      Series   # Points   Embed. Dim.   Recon. Delay   Mean Per.");
    write_at(3, 5, "Total Divergence Time (# of sampling intervals):");
    use_colours(colours_.value_fg, colours_.value_bg);
    // The file's own name (at most 12 characters) fills the field; a folder typed
    // before it would run into the next columns.
    const std::string data_name = run.data_file_name();
    write_at(3, 3, std::string_view(data_name).substr(data_name.rfind('/') + 1));
    int series_start = 0;
    std::string series;
    series_text(run, series_start, series);
    write_at(series_start, 3, series);
    write_at(value_fields[0].column, 3, value_row(run));
    write_at(52, 5, common::format_text("%d", run.divergeT));
}

void ConsoleStatus::show_message(const std::string& message) {
    scroll_message_area();
    use_colours(colours_.text_fg, colours_.box_bg);
    // Relative to the status window; cut to the log's width so the frame stays whole.
    write_at(log_left - status_window_left + 1, log_bottom - status_window_top + 1,
             std::string_view(message).substr(0, log_width));
}

void ConsoleStatus::scroll_message_area() {
    // A fixed buffer for the two rows that move: nothing to allocate, nothing to fail.
    platform::ScreenCell saved[2][log_width];
    const std::uint8_t old_colours = platform::make_attribute(colours_.old_message_fg, colours_.old_message_bg);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < log_width; ++c) {
            saved[r][c] = console_.read_cell(log_left + c, log_top + 1 + r);
            saved[r][c].attribute = old_colours;
        }
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < log_width; ++c) console_.write_cell(log_left + c, log_top + r, saved[r][c]);
    const platform::ScreenCell empty{static_cast<unsigned char>(blank_fill),
                                     platform::make_attribute(colours_.text_fg, colours_.box_bg)};
    for (int c = 0; c < log_width; ++c) console_.write_cell(log_left + c, log_bottom, empty);
}

bool ConsoleStatus::update_progress(double x) {
    if (keys_.key_waiting() && keys_.read_key() == platform::key_escape) return true;
    if (x < 0.0) {
        open_progress_box();
    } else if (x > 100.0) {
        close_progress_box();
    } else {
        draw_progress(x);
    }
    console_.refresh();
    return false;
}

void ConsoleStatus::open_progress_box() {
    use_colours(colours_.frame_fg, colours_.box_bg);
    draw_double_box(progress_left, progress_top, progress_right, progress_bottom);
    write_at(30, progress_top, "Press <Esc> to stop");
    use_colours(colours_.text_fg, colours_.box_bg);
    write_at(bar_first_column, elapsed_row, "Elapsed Time:   --:--:-- (0%)  ");
    write_at(bar_first_column, remaining_row, "Remaining Time: --:--:-- (100%)");
    use_colours(colours_.bar_fg, colours_.bar_bg);
    write_at(bar_first_column, bar_row, std::string(bar_cells, bar_empty));
    run_clock_start_ = clock_.ticks();
}

void ConsoleStatus::close_progress_box() {
    run_clock_end_ = clock_.ticks();
    console_.set_window(progress_left, progress_top, progress_right, progress_bottom);
    use_colours(colours_.screen_fg, colours_.screen_bg);
    console_.clear_window();
    console_.reset_window();
}

void ConsoleStatus::draw_progress(double x) {
    // Cell c = trunc((x + 2) / 3) of 34: the first at 1 %, the last at 100 %. One cell
    // per call; cells skipped by a jump stay empty.
    const int cell = static_cast<int>(std::trunc((x + 2.0) / 3.0));
    if (cell > 0 && cell <= bar_cells) {
        use_colours(colours_.bar_fg, colours_.bar_bg);
        write_at(bar_first_column - 1 + cell, bar_row, std::string(1, bar_full));
    }

    use_colours(colours_.text_fg, colours_.box_bg);
    const double elapsed = ticks_to_seconds(clock_.ticks() - run_clock_start_);
    const SplitTime shown = split_seconds(elapsed);
    // The times change only when the seconds do, which keeps this poll cheap.
    if (shown.seconds == last_shown_seconds_) return;
    last_shown_seconds_ = shown.seconds;

    const int percent = shown_percentage(x);
    write_at(time_column, elapsed_row, clock_time_text(shown) + " (" + std::to_string(percent) + "%)  ");
    if (x > 0.5) {
        const double remaining = elapsed * (100.0 - x) / x;
        write_at(time_column, remaining_row,
                 clock_time_text(remaining) + " (" + std::to_string(100 - percent) + "%)  ");
    }
}

void ConsoleStatus::wait_for_key_or_time(double seconds, int key) {
    const std::int64_t start = clock_.ticks();
    if (seconds == 0.0) seconds = 1e11;  // in effect: until the key
    bool matched = false;
    while (!matched && ticks_to_seconds(clock_.ticks() - start) < seconds) {
        if (keys_.key_waiting()) {
            const int pressed = keys_.read_key();
            matched = key == 0 || pressed == key;
        } else {
            clock_.delay_ms(wait_poll_ms);
        }
    }
}

void ConsoleStatus::restore_text_screen() {
    console_.set_cursor_shape(platform::CursorShape::normal);
    use_colours(platform::text_colour::light_grey, platform::text_colour::black);
    console_.reset_window();
    console_.clear_window();
    console_.refresh();
    console_.close();
}

}  // namespace drivano
