// Whether DRIVANO gave its terminal back when it ended.
#pragma once

#include <chrono>
#include <string>

#include "tests/support/tmux_session.h"
#include "tests/support/wait_until.h"

namespace drivano_cli_test {

// True once the program's terminal output shows the cursor again after it was last
// hidden and leaves the alternate screen after it was last entered. The pipe to the
// log may lag behind the pane, so the log is read again until both show or ten
// seconds pass; `raw` keeps the output last read.
inline bool terminal_given_back(const test_support::TmuxSession& session, std::string& raw) {
    return test_support::wait_until(
        [&] {
            raw = session.raw_output();
            const auto hidden = raw.rfind("\x1b[?25l"), entered = raw.rfind("\x1b[?1049h");
            return hidden != std::string::npos && entered != std::string::npos &&
                   raw.rfind("\x1b[?25h") > hidden && raw.rfind("\x1b[?1049l") > entered;
        },
        std::chrono::seconds(10));
}

}  // namespace drivano_cli_test
