/*
 * Caps file sizes for the calling process and gives the path of the launcher that does so for
 * another program.
 */
#include "tests/support/file_size_limit.h"

#include <signal.h>
#include <sys/resource.h>

#include "tests/support/build_tree.h"

namespace test_support {

bool limit_file_size_of_this_process(std::uint64_t bytes) {
    if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR) return false;
    // Soft and hard limits are equal, leaving an unprivileged process no room to raise it again.
    const struct rlimit limit = {static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

std::string file_size_limit_launcher() { return built_program("with_file_size_limit"); }

}  // namespace test_support
