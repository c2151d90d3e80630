// A signal that ends the program while the safe writer has a temporary file open:
// the temporary is removed, the old file stays, and the process ends by the signal.
#include "platform/fatal_signals.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "tests/support/file_text.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(FatalSignals, AWriteEndedByASignalLeavesNoTemporaryFileAndTheOldFile) {
    test_support::ScratchFolder folder;
    folder.write("X.C02", "old");
    const std::string path = folder.file("X.C02");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past the file-size limit raises SIGXFSZ in the middle of the write,
        // while the temporary file exists.
        const rlimit no_core{0, 0}, small_files{4096, 4096};
        ::setrlimit(RLIMIT_CORE, &no_core);
        ::setrlimit(RLIMIT_FSIZE, &small_files);
        platform::end_cleanly_on_fatal_signals();
        (void)platform::replace_file(path, std::string(100000, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(test_support::read_file(path), "old");
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
        EXPECT_EQ(entry.path().filename(), "X.C02");
    }
    EXPECT_EQ(entries, 1);
}

}  // namespace
