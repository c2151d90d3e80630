// TextConsole: the 80x25 colour text screen of the PC, as DRIVANO draws on it.
//
// The model is that of a PC text-mode console library: a grid of cells, each a CP437
// character and an attribute byte (foreground in the low four bits, background in
// bits 4..6); a current text window (a rectangle of the screen) to which the cursor
// position, writing and clearing are relative; current colours; a cursor that can be
// hidden. Cells can be read back and written, so that a caller can save and restore
// an area. Coordinates are counted from 1: columns 1..80, rows 1..25.
//
// Text that reaches the right edge of the window is cut there; the window never
// scrolls. Backends: the terminal through ncursesw (curses_console.h) and an
// in-memory grid for tests (memory_console.h).
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

inline constexpr int console_columns = 80;
inline constexpr int console_rows = 25;

// The 16 text colours in the PC's numbering.
namespace text_colour {
inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int green = 2;
inline constexpr int cyan = 3;
inline constexpr int red = 4;
inline constexpr int magenta = 5;
inline constexpr int brown = 6;
inline constexpr int light_grey = 7;
inline constexpr int dark_grey = 8;
inline constexpr int light_blue = 9;
inline constexpr int yellow = 14;
inline constexpr int white = 15;
}  // namespace text_colour

// Attribute byte: foreground 0..15 in bits 0..3, background 0..7 in bits 4..6.
// A background colour above 7 shows through its low three bits (9 as 1, 15 as 7).
constexpr std::uint8_t make_attribute(int foreground, int background) {
    return static_cast<std::uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4));
}
constexpr int attribute_foreground(std::uint8_t attribute) { return attribute & 0x0F; }
constexpr int attribute_background(std::uint8_t attribute) { return (attribute >> 4) & 0x07; }

struct ScreenCell {
    unsigned char character = ' ';
    std::uint8_t attribute = make_attribute(text_colour::light_grey, text_colour::black);
    friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

enum class CursorShape { hidden, normal };

class TextConsole {
public:
    virtual ~TextConsole() = default;

    // The text window, in screen coordinates; an invalid rectangle is ignored.
    // Moves the cursor to the window's top left.
    virtual void set_window(int left, int top, int right, int bottom) = 0;
    void reset_window() { set_window(1, 1, console_columns, console_rows); }

    // Cursor position relative to the window; a position outside it is ignored.
    virtual void go_to(int column, int row) = 0;

    virtual void set_foreground(int colour) = 0;  // 0..15
    virtual void set_background(int colour) = 0;  // low three bits used

    // Writes CP437 text at the cursor in the current colours and moves the cursor on.
    virtual void write(std::string_view text) = 0;
    // Fills the window with blanks in the current colours; cursor to its top left.
    virtual void clear_window() = 0;
    // Fills from the cursor to the window's right edge with blanks.
    virtual void clear_to_end_of_line() = 0;

    virtual void set_cursor_shape(CursorShape shape) = 0;

    // Cells in screen coordinates (not window-relative); outside the screen a read
    // gives a default cell and a write is ignored.
    virtual ScreenCell read_cell(int column, int row) const = 0;
    virtual void write_cell(int column, int row, ScreenCell cell) = 0;

    // Makes what was drawn visible (a terminal updates only here).
    virtual void refresh() = 0;

    // Number of colours the display offers (0 when it shows none).
    virtual int colour_count() const = 0;

    // Gives the display back (a terminal leaves its screen mode).
    // Drawing afterwards only changes the cells. Safe to call more than once.
    virtual void close() = 0;
};

}  // namespace platform
