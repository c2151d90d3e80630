// DRIVANO on a terminal whose type has no description: it falls back to plain
// status lines and ends with status 0, with nothing of the curses library left
// allocated (the sanitizer builds check that at exit).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/build_tree.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/tmux_session.h"

using namespace std::chrono_literals;

TEST(DrivanoTerminal, AnUnknownTerminalTypeGivesPlainLinesAndStatusZero) {
    if (!test_support::TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    test_support::ScratchFolder folder("unknown_terminal");
    std::string data;
    for (int i = 0; i < 300; ++i) data += std::to_string((i * 7919) % 1000 / 1000.0) + "\n";
    folder.write("X.DAT", data);
    test_support::TmuxSession session(
        "unknown-term", {test_support::built_program("DRIVANO"), "x.dat", "1", "1", "300", "2", "1", "3", "10"},
        folder.path(), "TERM=no-such-terminal DRIVANO_MESSAGE_PAUSE=0");
    EXPECT_EQ(session.wait_exit(120s), 0) << session.screen();
    EXPECT_NE(session.screen().find("Done.  Press <Esc>."), std::string::npos) << session.screen();
    EXPECT_TRUE(folder.exists("X.C02"));
}
