// DRIVANO's reading of a continuation file.
//
// Promises checked: a text is either refused with a message naming the file (or
// the message of a check a fresh run would fail) or gives a run and a state the
// engine can work on: parameters a fresh run accepts, arrays of the run's sizes,
// counters in range and neighbour flags of 0 or 1. Such a state written out and
// read again is stable: the second writing is the same text as the first, no
// longer than the limit its header sets. The header's numbers are 32-bit, so a
// few bytes may name a run of gigabytes: the arrays are held to a small budget,
// beyond which the run is refused as too large for the memory.
#include <cstdint>
#include <string>

#include "drivano/command_line.h"
#include "drivano/result_files.h"
#include "tests/fuzz/drivano/run_names.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

const std::string file_name = "FUZZ.CNT";
constexpr std::uint64_t memory_budget = std::uint64_t{64} << 20;

void check_state(const drivano::Continuation& c) {
    FUZZ_CHECK(drivano::run_parameters_valid(c.run));
    FUZZ_CHECK(drivano::check_run_parameters(c.run).ok());
    FUZZ_CHECK(drivano::state_matches_run(c.run, c.state));
    FUZZ_CHECK(c.state.series.size() == static_cast<std::size_t>(c.run.N));
    FUZZ_CHECK(c.state.correlation_counts.size() == static_cast<std::size_t>(drivano::correlation_bin_count));
    FUZZ_CHECK(c.state.neighbour_flags.size() == static_cast<std::size_t>(c.run.reference_count()));
    FUZZ_CHECK(c.state.divergence_sums.size() == static_cast<std::size_t>(c.run.divergeT) + 1);
    FUZZ_CHECK(c.state.divergence_counts.size() == c.state.divergence_sums.size());
    for (const std::int16_t flag : c.state.neighbour_flags) FUZZ_CHECK(flag == 0 || flag == 1);
    FUZZ_CHECK(c.state.elapsed_ticks >= 0);
    FUZZ_CHECK(fuzz::own_root(c.run.data_root).size() <= 8 && c.run.data_extension.size() <= 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const common::Result<drivano::Continuation> read = drivano::parse_continuation(text, file_name, memory_budget);
    if (!read) {
        const std::string& message = read.message();
        // The file's own message, or one of the checks a fresh run with its
        // parameters would fail.
        bool known = message == "CORRUPT CONTINUATION FILE: " + file_name;
        for (const char* check : {"OUT OF MEMORY: ", "INVALID ", "NO PAIRS TO EXAMINE: "}) {
            known = known || message.rfind(check, 0) == 0;
        }
        FUZZ_CHECK(known);
        return 0;
    }
    check_state(*read);
    const common::Result<drivano::RunSpec> header = drivano::parse_continuation_header(text, file_name);
    FUZZ_CHECK(header.ok() && header->N == read->run.N && header->divergeT == read->run.divergeT);

    const std::string first = drivano::format_continuation(read->run, read->state);
    FUZZ_CHECK(first.size() <= drivano::largest_continuation_bytes(read->run));
    const common::Result<drivano::Continuation> again = drivano::parse_continuation(first, file_name, memory_budget);
    FUZZ_CHECK(again.ok());
    check_state(*again);
    FUZZ_CHECK(drivano::format_continuation(again->run, again->state) == first);
    return 0;
}
