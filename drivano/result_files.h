// The files of a run (named by RunSpec): root.Cnn (correlation sums) and root.Lnn
// (divergence curve) of a finished run, and root.CNT, the continuation file of a
// stopped one.
//
// Formatting and parsing are pure (text in, text out); writing goes through
// platform::replace_files in the run driver.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/result.h"
#include "drivano/engine/divergence_state.h"
#include "drivano/engine/run_spec.h"

namespace drivano {

// "%lf\t%lf\n" lines over the valued bins, with one zero line before and after
// where the range allows; all 600 bins when none has a value.
std::string format_correlation_file(const DivergenceState& finished);

// divergeT + 1 lines "%lf\n".
std::string format_divergence_file(const DivergenceState& finished);

// The continuation file: line feeds only, the state before finish_sums.
std::string format_continuation(const RunSpec& run, const DivergenceState& stopped);

// The longest folder part a continuation file's data name may have.
inline constexpr std::size_t longest_continuation_folder = 4096;

// No header (lines 1 to 5) of a continuation file is longer: the folder, the
// 8.3 name and eight numbers of at most eleven characters, with carriage returns.
inline constexpr std::size_t largest_continuation_header_bytes = longest_continuation_folder + 256;

// No continuation file that a run with these parameters writes is larger (one flag
// line per reference point, divergeT + 1 step lines): a bigger one is refused
// before it is read into memory.
std::uint64_t largest_continuation_bytes(const RunSpec& run);

// The run that the header lines of a continuation file name, checked as
// parse_continuation checks them; fails with "CORRUPT CONTINUATION FILE: %s".
common::Result<RunSpec> parse_continuation_header(std::string_view text, const std::string& file_name);

struct Continuation {
    RunSpec run;
    DivergenceState state;
};

// Reads a continuation file back and checks it as a fresh run is checked, and
// more. Fails with the fatal message: the message of a fresh run's parameter
// check ("NO PAIRS TO EXAMINE: ..."), an out-of-memory message of
// create_divergence_state (whose arrays must fit into `available_bytes`), or "CORRUPT CONTINUATION FILE: %s" naming `file_name`
// when the text is truncated, does not match the formats, or holds a state the
// loop cannot have left (counters against flags and bins, whole non-negative bin
// counts, finite sums, step counts that never rise).
common::Result<Continuation> parse_continuation(std::string_view text, const std::string& file_name,
                                                std::uint64_t available_bytes = unlimited_memory);

}  // namespace drivano
