// with_file_size_limit BYTES PROGRAM ARGUMENTS...
//
// Runs PROGRAM with every file it writes limited to BYTES and SIGXFSZ ignored, so
// that its writes fail midway with EFBIG (the ignored signal and the limit both
// pass through exec). The tests use it to check what a program does when a write
// fails halfway through a file.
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
    if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        std::fprintf(stderr, "with_file_size_limit: %s\n", std::strerror(errno));
        return 125;
    }
    ::execvp(argv[2], argv + 2);
    std::fprintf(stderr, "with_file_size_limit: cannot run %s: %s\n", argv[2], std::strerror(errno));
    return 127;
}
