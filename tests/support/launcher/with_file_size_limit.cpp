// with_file_size_limit BYTES PROGRAM ARGUMENTS...
//
// Runs PROGRAM with every file it writes limited to BYTES, as a shell's `ulimit -f`
// does: SIGXFSZ keeps its default action, which ends a program that writes past
// the limit unless the program ignores the signal and takes the write's EFBIG
// instead (the limit and the default action both pass through exec). The tests use
// it to check what a program does when a write fails halfway through a file.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: with_file_size_limit BYTES PROGRAM ARGUMENTS...\n");
        return 125;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long long bytes = std::strtoull(argv[1], &end, 10);
    if (errno != 0 || end == argv[1] || *end != '\0') {
        std::fprintf(stderr, "with_file_size_limit: not a size: %s\n", argv[1]);
        return 125;
    }
    const struct rlimit limit = {static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    if (::signal(SIGXFSZ, SIG_DFL) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        std::fprintf(stderr, "with_file_size_limit: %s\n", std::strerror(errno));
        return 125;
    }
    ::execvp(argv[2], argv + 2);
    std::fprintf(stderr, "with_file_size_limit: cannot run %s: %s\n", argv[2], std::strerror(errno));
    return 127;
}
