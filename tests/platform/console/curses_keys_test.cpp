// The translation of terminal key codes into the program's key codes.
#include <curses.h>

#include <gtest/gtest.h>

#include "platform/console/curses_console.h"

namespace {

// A terminal may send Enter as carriage return, line feed or KEY_ENTER, and Backspace as
// KEY_BACKSPACE or 127, so each group must end in a single program code.
TEST(CursesKeys, EnterBackspaceAndCharactersBecomeTheProgramsCodes) {
    EXPECT_EQ(platform::program_key_from_curses('\r'), platform::key_enter);
    EXPECT_EQ(platform::program_key_from_curses('\n'), platform::key_enter);
    EXPECT_EQ(platform::program_key_from_curses(KEY_ENTER), platform::key_enter);
    EXPECT_EQ(platform::program_key_from_curses(KEY_BACKSPACE), platform::key_backspace);
    EXPECT_EQ(platform::program_key_from_curses(127), platform::key_backspace);
    EXPECT_EQ(platform::program_key_from_curses(27), platform::key_escape);
    EXPECT_EQ(platform::program_key_from_curses('a'), 'a');
}

// Special keys must land at or above curses_function_key_base, which keeps them apart from
// characters; KEY_MAX tries the top of the curses range.
TEST(CursesKeys, CursorAndFunctionKeysAreNeverEscOrACharacter) {
    for (int code : {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_HOME, KEY_END, KEY_NPAGE, KEY_PPAGE, KEY_F(1),
                     KEY_F(12), KEY_IC, KEY_DC, KEY_MAX}) {
        const int key = platform::program_key_from_curses(code);
        EXPECT_NE(key, platform::key_escape) << "curses code " << code;
        EXPECT_GE(key, platform::curses_function_key_base) << "curses code " << code;
    }
    // The loop alone would accept a translation that gave all these keys the same code.
    EXPECT_NE(platform::program_key_from_curses(KEY_UP), platform::program_key_from_curses(KEY_DOWN));
}

}  // namespace
