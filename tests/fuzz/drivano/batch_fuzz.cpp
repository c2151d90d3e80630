// DRIVANO's batch-line reader.
//
// Promises checked: reading ends (every run consumes text, and the reader stops at
// the end or at the first bad line); every run has an upper-case root of at most 8
// and an extension of at most 3 characters; a failure names the batch file and a
// line of it; and the runs read, written out again as plain lines, read back as
// the same runs.
// A name's folder part (up to its last '/') is kept as typed.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "drivano/command_line.h"
#include "tests/fuzz/drivano/run_names.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool same_run(const drivano::RunSpec& a, const drivano::RunSpec& b) {
    return a.data_root == b.data_root && a.data_extension == b.data_extension && a.tsN == b.tsN &&
           a.nTS == b.nTS && a.N == b.N && a.m == b.m && a.J == b.J && a.mp == b.mp && a.divergeT == b.divergeT;
}

// The message names the batch file and a line of the text, counted from 1.
bool names_a_line(const std::string& message, std::string_view text) {
    std::string_view rest = message;
    // A number out of range also gives the bounds.
    constexpr std::string_view bounds = " (NUMBERS FROM -2147483648 TO 2147483647)";
    if (rest.size() > bounds.size() && rest.substr(rest.size() - bounds.size()) == bounds) {
        rest.remove_suffix(bounds.size());
    }
    bool known = false;
    for (const std::string_view start : {"ERROR READING BATCH FILE: FUZZ.BAT (LINE ",
                                         "PARAMETER OUT OF RANGE IN BATCH FILE: FUZZ.BAT (LINE "}) {
        if (rest.substr(0, start.size()) == start) {
            rest.remove_prefix(start.size());
            known = true;
            break;
        }
    }
    if (!known || rest.size() < 2 || rest.back() != ')') return false;
    const long line = std::strtol(std::string(rest.substr(0, rest.size() - 1)).c_str(), nullptr, 10);
    const auto lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
    return line >= 1 && line <= lines;
}

// Every run of the text, and whether the reading ended in a failure.
std::vector<drivano::RunSpec> read_runs(std::string_view text, bool& failed) {
    drivano::BatchReader reader(text, "FUZZ.BAT");
    std::vector<drivano::RunSpec> runs;
    failed = false;
    // A run takes at least eight characters of text: more calls than that mean the
    // reader no longer moves on.
    for (std::size_t calls = 0; calls <= text.size() / 8 + 1; ++calls) {
        const auto next = reader.next_run();
        if (!next) {
            FUZZ_CHECK(names_a_line(next.message(), text));
            failed = true;
            return runs;
        }
        if (!next.value()) return runs;
        runs.push_back(*next.value());
    }
    FUZZ_CHECK(!"the batch reader did not come to an end");
    return runs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool failed = false;
    const std::vector<drivano::RunSpec> runs = read_runs(text, failed);

    std::string lines;
    for (const drivano::RunSpec& run : runs) {
        FUZZ_CHECK(fuzz::run_name_kept_its_shape(run));
        lines += fuzz::typed_again(run);
        for (const int value : {run.tsN, run.nTS, run.N, run.m, run.J, run.mp, run.divergeT}) {
            lines += ' ' + std::to_string(value);
        }
        lines += '\n';
    }
    bool failed_again = false;
    const std::vector<drivano::RunSpec> again = read_runs(lines, failed_again);
    FUZZ_CHECK(!failed_again && again.size() == runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) FUZZ_CHECK(same_run(runs[i], again[i]));
    return 0;
}
