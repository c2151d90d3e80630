#include "platform/console/curses_console.h"

#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/console/cp437.h"
#include "platform/console/terminal.h"

// From <term.h>, which is not included: it defines a macro for every terminal
// capability name (key_enter, columns, lines, ...).
extern "C" {
int tputs(const char* text, int affected_lines, int (*put_character)(int));
struct term;
int setupterm(const char* terminal, int fd, int* status);
int del_curterm(struct term* terminal);
struct term* set_curterm(struct term* terminal);
}

namespace platform {

namespace {

CursesConsole* open_console = nullptr;

// The console still open when the program calls exit() gives the terminal back.
void close_open_console_at_exit() {
    if (open_console) open_console->close();
}

// PC colour numbers (0 black, 1 blue, 4 red, 6 brown, ...) to the ANSI order curses uses.
constexpr short ansi_colour[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Rough lightness of the 16 PC colours, to choose reverse video on a terminal
// without colours: a cell whose background is lighter than its text is reversed.
constexpr int lightness[16] = {0, 1, 3, 4, 2, 3, 3, 6, 3, 4, 6, 7, 5, 6, 7, 8};

bool usable(const char* capability) { return capability != nullptr && capability != reinterpret_cast<char*>(-1); }

// tputs hands the expanded capability to a plain function; it collects here.
std::string collected_output;
int collect_output(int c) {
    collected_output += static_cast<char>(c);
    return c;
}

// What the signal guard writes to leave the screen: plain attributes and colours,
// the normal cursor, the keypad in its local mode, then the terminal's own screen
// back (or, without an alternate screen, a cleared one).
std::string restore_sequence() {
    collected_output.clear();
    const char* names[] = {"sgr0", "op", "cnorm", "rmkx"};
    for (const char* name : names) {
        const char* value = tigetstr(name);
        if (usable(value)) tputs(value, 1, collect_output);
    }
    const char* leave = tigetstr("rmcup");
    if (!usable(leave)) leave = tigetstr("clear");
    if (usable(leave)) tputs(leave, 1, collect_output);
    return collected_output;
}

bool locale_is_utf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Without UTF-8: box drawing and blocks from the terminal's line-drawing set (double
// lines become single ones there), the rest as the nearest ASCII.
chtype narrow_character(unsigned char byte) {
    switch (byte) {
        case 0xC9: case 0xDA: return ACS_ULCORNER;
        case 0xBB: case 0xBF: return ACS_URCORNER;
        case 0xC8: case 0xC0: return ACS_LLCORNER;
        case 0xBC: case 0xD9: return ACS_LRCORNER;
        case 0xCD: case 0xC4: return ACS_HLINE;
        case 0xBA: case 0xB3: return ACS_VLINE;
        case 0xC7: case 0xC3: return ACS_LTEE;
        case 0xB6: case 0xB4: return ACS_RTEE;
        case 0xB0: case 0xB1: case 0xB2: return ACS_CKBOARD;
        case 0xDB: return ACS_BLOCK;
        case 0xAF: return '>';
        case 0xAE: return '<';
        case 0xFF: case 0x00: return ' ';
        default: break;
    }
    if (byte >= 0x20 && byte < 0x7F) return byte;
    return '?';
}

}  // namespace

int program_key_from_curses(int code) {
    if (code == '\r' || code == '\n' || code == KEY_ENTER) return key_enter;
    if (code == KEY_BACKSPACE || code == 127) return key_backspace;
    if (code >= KEY_MIN) return curses_function_key_base + (code - KEY_MIN);
    return code;
}

// ---------------------------------------------------------------------------
// CursesKeys

int CursesKeys::poll_terminal() {
    if (!console_.is_open()) return -1;
    for (;;) {
        const int code = getch();
        if (code == ERR) return -1;
        if (code == KEY_RESIZE) {
            console_.redraw_all();
            continue;
        }
        if (code == 27) return after_escape();
        return program_key_from_curses(code);
    }
}

// curses has waited for the rest of a sequence it knows and handed the ESC back
// alone. When plain bytes follow it, they belong to a sequence curses does not know
// (a key missing from the terminal description): that key is not Esc, and its bytes
// are swallowed up to the next ESC or key curses knows. Otherwise the ESC was an Esc
// press; further ESC bytes right behind it came with it (two quick presses, Alt+Esc)
// and are the same Esc, and a key after them is a key of its own.
int CursesKeys::after_escape() {
    int next = getch();
    const bool unknown_sequence = next != ERR && next != 27 && next < KEY_MIN;
    if (unknown_sequence) {
        while (next != ERR && next != 27 && next < KEY_MIN) next = getch();
    } else {
        while (next == 27) next = getch();
    }
    if (next != ERR) ungetch(next);
    return unknown_sequence ? unknown_sequence_key : key_escape;
}

bool CursesKeys::key_waiting() {
    if (pending_ >= 0) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now < next_poll_) return false;
    next_poll_ = now + std::chrono::milliseconds(3);
    pending_ = poll_terminal();
    return pending_ >= 0;
}

int CursesKeys::read_key() {
    while (pending_ < 0) {
        if (!console_.is_open()) return key_escape;
        pending_ = poll_terminal();
        if (pending_ < 0) napms(10);
    }
    const int key = pending_;
    pending_ = -1;
    return key;
}

// ---------------------------------------------------------------------------
// CursesConsole

namespace {

// True when the terminal description of TERM can be read. The description read
// here is freed again; newterm reads its own.
bool terminal_type_known() {
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return false;
    del_curterm(set_curterm(nullptr));
    return true;
}

}  // namespace

std::unique_ptr<CursesConsole> CursesConsole::open() {
    if (open_console || !standard_streams_are_terminals()) return nullptr;

    // Only the character type follows the user's locale: numbers are formatted and
    // read with the "C" conventions everywhere in the programs.
    std::setlocale(LC_CTYPE, "");
    std::fflush(stdout);

    // An unknown terminal type is found by reading its description alone: newterm
    // would report it too, but keeps the screen it began to make (a leak that fails
    // the sanitizer builds).
    if (!terminal_type_known()) return nullptr;

    // The terminal's mode is saved before curses changes it.
    arm_terminal_restore(STDOUT_FILENO);
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (!screen) {
        disarm_terminal_restore();
        return nullptr;
    }
    set_term(screen);
    if (!usable(tigetstr("cup"))) {  // a terminal that cannot place the cursor
        endwin();
        delscreen(screen);
        disarm_terminal_restore();
        return nullptr;
    }

    std::unique_ptr<CursesConsole> console(new CursesConsole());
    console->screen_ = screen;
    console->open_ = true;
    console->unicode_ = locale_is_utf8();
    cbreak();  // keys at once; Ctrl-C still raises SIGINT
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(25);
    if (has_colors() && start_color() == OK) console->colours_ = COLORS;
    set_terminal_restore_sequence(restore_sequence());

    static bool exit_hook_registered = false;
    if (!exit_hook_registered) {
        std::atexit(close_open_console_at_exit);
        exit_hook_registered = true;
    }
    open_console = console.get();

    ::clear();
    console->grid_.mark_all_changed();
    console->refresh();
    return console;
}

CursesConsole::~CursesConsole() {
    close();
    if (screen_) delscreen(screen_);
}

void CursesConsole::close() {
    if (!open_) return;
    open_ = false;
    endwin();
    std::fflush(stdout);
    disarm_terminal_restore();
    if (open_console == this) open_console = nullptr;
}

void CursesConsole::set_cursor_shape(CursorShape shape) {
    grid_.set_cursor_shape(shape);
    if (open_) curs_set(shape == CursorShape::hidden ? 0 : 1);
}

short CursesConsole::pair_for(int foreground, int background) {
    short& pair = pairs_[foreground & 15][background & 7];
    if (pair != 0) return pair;
    if (next_pair_ >= COLOR_PAIRS) return 0;  // out of pairs: the terminal's default colours
    short ink = ansi_colour[foreground & 7];
    if ((foreground & 8) && colours_ >= 16) ink = static_cast<short>(ink + 8);
    init_pair(next_pair_, ink, ansi_colour[background & 7]);
    pair = next_pair_++;
    return pair;
}

void CursesConsole::draw_cell(int column, int row, ScreenCell cell) {
    const int foreground = attribute_foreground(cell.attribute);
    const int background = attribute_background(cell.attribute);
    attr_t attributes = A_NORMAL;
    short pair = 0;
    if (colours_ >= 8) {
        pair = pair_for(foreground, background);
        if ((foreground & 8) && colours_ < 16) attributes |= A_BOLD;
    } else if (lightness[background] > lightness[foreground]) {
        attributes |= A_REVERSE;
    } else if (foreground >= 8) {
        attributes |= A_BOLD;
    }

    if (unicode_) {
        wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(cell.character)), 0};
        cchar_t wide{};
        setcchar(&wide, text, attributes, pair, nullptr);
        mvadd_wch(row - 1, column - 1, &wide);
    } else {
        mvaddch(row - 1, column - 1, narrow_character(cell.character) | attributes | COLOR_PAIR(pair));
    }
}

void CursesConsole::refresh() {
    // The engine polls through the progress display very often; most polls change
    // nothing and must not cost a terminal update.
    if (!open_ || !grid_.has_changes()) return;
    grid_.take_changed_cells([this](int column, int row, ScreenCell cell) { draw_cell(column, row, cell); });
    move(grid_.cursor_row() - 1, std::min(grid_.cursor_column(), console_columns) - 1);
    ::refresh();
}

void CursesConsole::redraw_all() {
    if (!open_) return;
    ::clear();
    grid_.mark_all_changed();
    refresh();
}

}  // namespace platform
