/*
 * Draws on a fixed grid of cells in memory and records which cells differ from what was last
 * handed out. Drawing methods turn the window-relative cursor into screen coordinates and pass
 * each cell to put, the one place where a cell is stored and marked. A backend then drains the
 * marks with take_changed_cells, or sets them all with mark_all_changed when its display must be
 * painted afresh.
 */
#include "platform/console/memory_console.h"

namespace platform {

void MemoryConsole::set_window(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > console_columns || bottom > console_rows || left > right || top > bottom)
        return;
    window_left_ = left;
    window_top_ = top;
    window_right_ = right;
    window_bottom_ = bottom;
    cursor_column_ = 1;
    cursor_row_ = 1;
}

void MemoryConsole::go_to(int column, int row) {
    if (column < 1 || row < 1 || column > window_width() || row > window_height()) return;
    cursor_column_ = column;
    cursor_row_ = row;
}

// Takes screen coordinates and checks no range, so callers must stay inside the grid; column 80 of
// row 25 is index 24 * 80 + 79 = 1999, the last cell.
void MemoryConsole::put(int column, int row, ScreenCell cell) {
    const int i = index(column, row);
    // An equal cell is not marked, so redrawing the same text sends nothing. A cell changed and
    // then changed back stays marked.
    if (cells_[i] == cell) return;
    cells_[i] = cell;
    changed_[i] = true;
    any_changed_ = true;
}

void MemoryConsole::write(std::string_view text) {
    const int row = window_top_ + cursor_row_ - 1;
    for (char c : text) {
        // After a full line the cursor rests one column past the window, where further writes and
        // clear_to_end_of_line do nothing.
        if (cursor_column_ > window_width()) break;  // cut at the window's right edge
        put(window_left_ + cursor_column_ - 1, row, ScreenCell{static_cast<unsigned char>(c), attribute_});
        ++cursor_column_;
    }
}

void MemoryConsole::clear_window() {
    for (int row = window_top_; row <= window_bottom_; ++row)
        for (int column = window_left_; column <= window_right_; ++column) put(column, row, ScreenCell{' ', attribute_});
    cursor_column_ = 1;
    cursor_row_ = 1;
}

void MemoryConsole::clear_to_end_of_line() {
    const int row = window_top_ + cursor_row_ - 1;
    for (int column = window_left_ + cursor_column_ - 1; column <= window_right_; ++column)
        put(column, row, ScreenCell{' ', attribute_});
}

ScreenCell MemoryConsole::read_cell(int column, int row) const {
    if (column < 1 || row < 1 || column > console_columns || row > console_rows) return ScreenCell{};
    return cells_[index(column, row)];
}

void MemoryConsole::write_cell(int column, int row, ScreenCell cell) {
    if (column < 1 || row < 1 || column > console_columns || row > console_rows) return;
    put(column, row, cell);
}

std::string MemoryConsole::text(int row, int first_column, int last_column) const {
    std::string out;
    if (row < 1 || row > console_rows) return out;
    if (first_column < 1) first_column = 1;
    if (last_column > console_columns) last_column = console_columns;
    for (int column = first_column; column <= last_column; ++column) out += static_cast<char>(cells_[index(column, row)].character);
    return out;
}

bool MemoryConsole::window_is_whole_screen() const {
    return window_left_ == 1 && window_top_ == 1 && window_right_ == console_columns && window_bottom_ == console_rows;
}

// The visitor must not draw on this console, because any_changed_ is reset only after the loop and
// would hide marks set meanwhile.
void MemoryConsole::take_changed_cells(const std::function<void(int, int, ScreenCell)>& visit) {
    if (!any_changed_) return;
    for (int row = 1; row <= console_rows; ++row)
        for (int column = 1; column <= console_columns; ++column) {
            const int i = index(column, row);
            if (!changed_[i]) continue;
            changed_[i] = false;
            visit(column, row, cells_[i]);
        }
    any_changed_ = false;
}

void MemoryConsole::mark_all_changed() {
    changed_.fill(true);
    any_changed_ = true;
}

}  // namespace platform
