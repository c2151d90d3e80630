// DRIVANO on a real terminal, ended by a signal in the middle of a run: the
// terminal is given back (modes, cursor, main screen) and the program ends as the
// signal would, which the shell reports as 128 + the signal's number.
#include <signal.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/drivano_cli/terminal_given_back.h"
#include "tests/drivano_cli/test_series.h"
#include "tests/support/build_tree.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/tmux_session.h"
#include "tests/support/wait_until.h"

using namespace std::chrono_literals;
using test_support::ScratchFolder;
using test_support::TmuxSession;

namespace {

bool has_mode(const std::string& modes, const std::string& mode) {
    return modes.find(" " + mode + " ") != std::string::npos || modes.find(" " + mode + "\n") != std::string::npos;
}

struct SignalCase {
    const char* name;
    int number;
    // Sent as a key press in place of kill(), or null. (Ctrl-C would also end the
    // pane's shell, which then reports nothing.)
    const char* key;
};

}  // namespace

TEST(DrivanoTerminal, EverySignalThatEndsTheProgramGivesTheTerminalBackFirst) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    ScratchFolder folder("fatal_signals");
    // A run that lasts many seconds on one thread: every pair of 20000 vectors of 400
    // components is examined.
    folder.write("NOISE.DAT", drivano_cli_test::noise_series(20000, 777));
    const std::vector<std::string> run = {test_support::built_program("DRIVANO"), "noise.dat", "1", "1", "20000",
                                          "400", "1", "10", "20"};
    const SignalCase cases[] = {
        {"Ctrl-backslash", SIGQUIT, "C-\\"}, {"SIGUSR1", SIGUSR1, nullptr}, {"SIGUSR2", SIGUSR2, nullptr},
        {"SIGALRM", SIGALRM, nullptr},       {"SIGTERM", SIGTERM, nullptr}, {"SIGINT", SIGINT, nullptr},
        {"SIGHUP", SIGHUP, nullptr},
    };
    // SIGPIPE and SIGXFSZ are not among them: DRIVANO ignores both and takes the
    // failed write instead (write_failure_test.cpp).
    for (const SignalCase& c : cases) {
        TmuxSession session(std::string("signal-") + std::to_string(c.number), run, folder.path(),
                            "DRIVANO_THREADS=1 DRIVANO_MESSAGE_PAUSE=0");
        ASSERT_TRUE(session.wait_for("Press <Esc> to stop", 60s)) << c.name << "\n" << session.screen();
        if (c.key) {
            session.press(c.key);
        } else {
            const int pid = session.program_pid();
            ASSERT_GT(pid, 0) << c.name;
            ASSERT_EQ(::kill(pid, c.number), 0) << c.name;
        }
        EXPECT_EQ(session.wait_exit(30s), 128 + c.number) << c.name;

        std::string modes;
        test_support::wait_until([&] { return !(modes = session.terminal_modes_after_exit()).empty(); }, 10s);
        EXPECT_TRUE(has_mode(modes, "echo")) << c.name << ": " << modes;
        EXPECT_TRUE(has_mode(modes, "icanon")) << c.name << ": " << modes;
        std::string raw;
        EXPECT_TRUE(drivano_cli_test::terminal_given_back(session, raw))
            << c.name << ": " << raw.size() << " bytes of terminal output";
    }
    EXPECT_FALSE(folder.exists("NOISE.C400")) << "a run ended by a signal wrote results";
}
