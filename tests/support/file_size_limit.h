// Making writes fail midway: a limit on the size of any file the process writes
// (setrlimit RLIMIT_FSIZE); a write past the limit returns EFBIG to a program that
// ignores SIGXFSZ. Tests run as root in CI, where a read-only folder stops nothing;
// the limit stops root too.
//
// The limit is for a child process only: with_file_size_limit (a launcher program
// next to DRIVANO in the build's bin/) sets it and then runs the program given, with
// SIGXFSZ at its default action as after a shell's `ulimit -f` (the program itself
// must turn the signal into EFBIG), and the workbench tests set it inside a forked
// child of the test.
#pragma once

#include <cstdint>
#include <string>

namespace test_support {

// Ignores SIGXFSZ and limits every file this process writes to `bytes` from now
// on, so that writes past it fail with EFBIG. For a child process only. False when the limit cannot be set.
bool limit_file_size_of_this_process(std::uint64_t bytes);

// The launcher: `with_file_size_limit BYTES PROGRAM ARGUMENTS...`, SIGXFSZ at its default.
std::string file_size_limit_launcher();

}  // namespace test_support
