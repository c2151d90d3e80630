/*
 * Starts a program with posix_spawn and follows it through pid_. start() first ends any earlier
 * child, then sets up descriptors, folder and environment before spawning. wait_for_exit() polls
 * until the child is reaped or the limit passes, and sets pid_ back to -1 once the child is gone;
 * stop() builds on it, sending a signal and waiting for the result.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace test_support {

namespace {

// argv and envp as the arrays posix_spawn wants; the strings stay owned here.
struct CStrings {
    // The pointers lead into the strings of `owned`, so they are taken after it is filled, and it
    // must not change afterwards. The closing null marks the end of the array.
    explicit CStrings(const std::vector<std::string>& strings) : owned(strings) {
        for (std::string& s : owned) pointers.push_back(s.data());
        pointers.push_back(nullptr);
    }
    std::vector<std::string> owned;
    std::vector<char*> pointers;
};

std::string name_of(const std::string& entry) { return entry.substr(0, entry.find('=')); }

std::vector<std::string> environment_with(const std::vector<std::string>& additions) {
    std::vector<std::string> result;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        // Compared by the name before "=", so an added "PATH=/x" drops the inherited PATH entry
        // instead of standing beside it.
        const bool replaced = std::any_of(additions.begin(), additions.end(),
                                          [&](const std::string& a) { return name_of(a) == name_of(entry); });
        if (!replaced) result.push_back(entry);
    }
    result.insert(result.end(), additions.begin(), additions.end());
    return result;
}

}  // namespace

std::optional<std::string> find_in_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // For "/usr/bin:/bin" the folders are cut at 0 to 8 and 9 to 13; start then becomes 14, past
    // the length 13, and the loop ends. The <= lets an empty last entry be tried too, as the
    // current folder.
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return std::nullopt;
}

common::Result<void> ChildProcess::start(const std::vector<std::string>& argv, const ChildOptions& options) {
    stop();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Output goes to files (unless the test hands its own descriptor), never to a pipe
    // the test would have to drain, so a large output cannot block the child.
    const std::string output = options.output_file.empty() ? "/dev/null" : options.output_file;
    if (options.output_fd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, options.output_fd, 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if (options.error_file.empty()) {
        // Copies descriptor 1 as the earlier actions left it, so this must come after standard
        // output is set up.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, options.error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    if (options.pass_fd >= 0) posix_spawn_file_actions_adddup2(&actions, options.pass_fd, 3);
    // Actions run in the order added: changing folder last keeps relative output paths in the
    // test's folder. A relative argv[0] with a slash is looked up from the new folder.
    if (!options.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());

    CStrings args(argv);
    CStrings env(environment_with(options.environment));
    const int result =
        posix_spawnp(&pid_, argv.at(0).c_str(), &actions, nullptr, args.pointers.data(), env.pointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself rather than setting errno.
    if (result != 0) {
        pid_ = -1;
        return common::Failure{"cannot start " + argv[0] + ": " + std::strerror(result)};
    }
    return {};
}

std::optional<int> ChildProcess::wait_for_exit(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // The child is reaped and its id may be given to another process, so it is forgotten
            // here.
            pid_ = -1;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            // A child ended by SIGKILL (9) gives 137.
            return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        }
        if (done < 0 && errno != EINTR) {
            pid_ = -1;
            return std::nullopt;
        }
        // Checked after waitpid, so even a limit of zero looks once.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ChildProcess::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    // The test is whether a status came back, not its value: an exit status of 0 counts as ended.
    if (wait_for_exit(std::chrono::milliseconds(1000))) return;
    ::kill(pid_, SIGKILL);
    wait_for_exit(std::chrono::milliseconds(2000));
    pid_ = -1;
}

}  // namespace test_support
