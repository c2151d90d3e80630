/*
 * Runs a child with its two outputs sent to temporary files, waits up to the limit, then reads the
 * files back. Failures before the run are reported in the result, with status -1 and the reason in
 * err, rather than thrown. The other overloads go through the first one.
 */
#include "tests/support/run_process.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "tests/support/file_text.h"

namespace test_support {

namespace {

// A new empty file of its own in the temporary folder, removed when done with.
class CaptureFile {
public:
    // mkstemp replaces the X's in place and creates the file, so each capture gets a distinct
    // name. The descriptor is closed because the child is given the path.
    CaptureFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "test_support_capture_XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd >= 0) {
            ::close(fd);
            path_ = pattern;
        }
    }
    ~CaptureFile() {
        if (!path_.empty()) std::remove(path_.c_str());
    }
    // A copy would remove the same file a second time, possibly while the other still needs it.
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;
    bool made() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

private:
    // Empty means that no file was created, so there is nothing to remove.
    std::string path_;
};

}  // namespace

ProcessResult run_process(const std::vector<std::string>& argv, const ChildOptions& options,
                          std::chrono::milliseconds limit) {
    ProcessResult result;
    CaptureFile out, err;
    if (!out.made() || !err.made()) {
        result.err = "no capture file in the temporary folder";
        return result;
    }
    ChildOptions captured = options;
    captured.output_file = out.path();
    captured.error_file = err.path();
    ChildProcess child;
    if (const common::Result<void> started = child.start(argv, captured); !started) {
        result.err = started.message();
        return result;
    }
    // No exit status within the limit becomes -1; output written up to then is still collected
    // below.
    result.exit_status = child.wait_for_exit(limit).value_or(-1);
    child.stop();  // the files are read only once nothing writes to them any more
    result.out = read_file(out.path());
    result.err = read_file(err.path());
    return result;
}

ProcessResult run_process(const std::vector<std::string>& argv, const std::string& folder,
                          std::chrono::milliseconds limit) {
    ChildOptions options;
    options.folder = folder;
    return run_process(argv, options, limit);
}

std::optional<std::string> run_for_output(const std::vector<std::string>& argv, const ChildOptions& options,
                                          std::chrono::milliseconds limit) {
    ProcessResult result = run_process(argv, options, limit);
    if (result.exit_status != 0) return std::nullopt;
    return std::move(result.out);
}

}  // namespace test_support
