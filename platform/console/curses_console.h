// CursesConsole: the TextConsole on a real terminal, through ncursesw.
//
// The 80x25 screen is kept as a MemoryConsole shadow; refresh() sends the cells that
// changed since the last refresh. CP437 characters are shown as their Unicode
// equivalents when the terminal's character type (LC_CTYPE) is UTF-8, and as the
// terminal's line-drawing set or plain ASCII otherwise. The PC's 16 colours become
// terminal colours (bright foregrounds as bold on 8-colour terminals); a terminal
// without colours shows light-on-dark cells as reverse video.
//
// The terminal is always handed back: by close() (which TextConsole users call when
// they restore the screen), at exit(), and on SIGINT, SIGTERM and SIGHUP
// (terminal.h). Only one CursesConsole can be open at a time.
//
// CursesKeys reads keys from the same terminal without waiting. A lone Esc arrives
// after a short delay (25 ms), and ESC bytes that arrive together are one Esc;
// cursor and function keys, which send escape sequences, arrive as codes from
// curses_function_key_base on, never as Esc.
#pragma once

#include <chrono>
#include <memory>

#include "platform/console/memory_console.h"
#include "platform/keyboard.h"

struct screen;  // ncurses' SCREEN, kept out of this header

namespace platform {

class CursesConsole;

// Codes for keys that have no character: cursor keys, function keys and the like.
inline constexpr int curses_function_key_base = 0x100;
// An escape sequence curses did not know: some key that is not Esc.
inline constexpr int unknown_sequence_key = 0x2FF;

// The program's code for a key code as curses returns it (with keypad on): Enter
// as 13, Backspace and Delete-as-backspace as 8, curses' KEY_* codes moved to
// curses_function_key_base + (code - KEY_MIN); characters stay themselves.
int program_key_from_curses(int curses_code);

class CursesKeys final : public KeySource {
public:
    explicit CursesKeys(CursesConsole& console) : console_(console) {}
    bool key_waiting() override;
    int read_key() override;  // after the console was closed: Esc, there is no keyboard

private:
    int poll_terminal();  // a program key code, or -1 when none is waiting
    int after_escape();   // the key an ESC from curses starts: Esc, or some other key

    CursesConsole& console_;
    int pending_ = -1;
    // The terminal is asked at most every few milliseconds: the engine polls for Esc
    // far more often than anyone can press a key.
    std::chrono::steady_clock::time_point next_poll_{};
};

class CursesConsole final : public TextConsole {
public:
    // Opens the screen on the terminal of standard input and output. Nothing when
    // they are not terminals, the terminal type is unknown or cannot place the
    // cursor, or another CursesConsole is open.
    static std::unique_ptr<CursesConsole> open();
    ~CursesConsole() override;
    CursesConsole(const CursesConsole&) = delete;
    CursesConsole& operator=(const CursesConsole&) = delete;

    void set_window(int left, int top, int right, int bottom) override { grid_.set_window(left, top, right, bottom); }
    void go_to(int column, int row) override { grid_.go_to(column, row); }
    void set_foreground(int colour) override { grid_.set_foreground(colour); }
    void set_background(int colour) override { grid_.set_background(colour); }
    void write(std::string_view text) override { grid_.write(text); }
    void clear_window() override { grid_.clear_window(); }
    void clear_to_end_of_line() override { grid_.clear_to_end_of_line(); }
    void set_cursor_shape(CursorShape shape) override;
    ScreenCell read_cell(int column, int row) const override { return grid_.read_cell(column, row); }
    void write_cell(int column, int row, ScreenCell cell) override { grid_.write_cell(column, row, cell); }
    void refresh() override;
    int colour_count() const override { return colours_; }
    void close() override;

    bool is_open() const { return open_; }
    KeySource& keys() { return keys_; }
    // Paints every cell again (after the terminal changed size or was disturbed).
    void redraw_all();

private:
    CursesConsole() : keys_(*this) {}
    void draw_cell(int column, int row, ScreenCell cell);
    short pair_for(int foreground, int background);

    MemoryConsole grid_;
    CursesKeys keys_;
    struct screen* screen_ = nullptr;
    bool open_ = false;
    bool unicode_ = false;
    int colours_ = 0;
    short pairs_[16][8] = {};  // allocated colour pairs, 0 = not yet
    short next_pair_ = 1;
};

}  // namespace platform
