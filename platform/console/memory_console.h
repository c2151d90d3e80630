// MemoryConsole: a TextConsole that is only an 80x25 grid of cells in memory.
//
// Tests draw on it and read characters and colours back. It also remembers which
// cells changed since the last look, so a terminal backend can keep one as its
// shadow of the screen and send only the changed cells.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/console/text_console.h"

namespace platform {

class MemoryConsole final : public TextConsole {
public:
    explicit MemoryConsole(int colours = 16) : colours_(colours) {}

    void set_window(int left, int top, int right, int bottom) override;
    void go_to(int column, int row) override;
    void set_foreground(int colour) override { attribute_ = make_attribute(colour, attribute_background(attribute_)); }
    void set_background(int colour) override { attribute_ = make_attribute(attribute_foreground(attribute_), colour); }
    void write(std::string_view text) override;
    void clear_window() override;
    void clear_to_end_of_line() override;
    void set_cursor_shape(CursorShape shape) override { cursor_shape_ = shape; }
    ScreenCell read_cell(int column, int row) const override;
    void write_cell(int column, int row, ScreenCell cell) override;
    void refresh() override { ++refreshes_; }
    int colour_count() const override { return colours_; }
    void close() override { closed_ = true; }

    // --- for tests and for backends that keep a shadow screen ---

    // The characters of columns first..last of a row, as CP437 bytes.
    std::string text(int row, int first_column = 1, int last_column = console_columns) const;
    CursorShape cursor_shape() const { return cursor_shape_; }
    std::uint8_t current_attribute() const { return attribute_; }
    // Cursor in screen coordinates.
    int cursor_column() const { return window_left_ + cursor_column_ - 1; }
    int cursor_row() const { return window_top_ + cursor_row_ - 1; }
    bool window_is_whole_screen() const;
    int refreshes() const { return refreshes_; }
    bool closed() const { return closed_; }

    // Calls `visit` for every cell that changed since the last call, and forgets them.
    void take_changed_cells(const std::function<void(int column, int row, ScreenCell cell)>& visit);
    void mark_all_changed();
    bool has_changes() const { return any_changed_; }

private:
    static int index(int column, int row) { return (row - 1) * console_columns + (column - 1); }
    int window_width() const { return window_right_ - window_left_ + 1; }
    int window_height() const { return window_bottom_ - window_top_ + 1; }
    void put(int column, int row, ScreenCell cell);

    std::array<ScreenCell, console_columns * console_rows> cells_{};
    std::array<bool, console_columns * console_rows> changed_{};
    bool any_changed_ = false;
    int window_left_ = 1, window_top_ = 1, window_right_ = console_columns, window_bottom_ = console_rows;
    int cursor_column_ = 1, cursor_row_ = 1;  // relative to the window
    std::uint8_t attribute_ = make_attribute(text_colour::light_grey, text_colour::black);
    CursorShape cursor_shape_ = CursorShape::normal;
    int colours_;
    int refreshes_ = 0;
    bool closed_ = false;
};

}  // namespace platform
