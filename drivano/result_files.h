// The files of a run: root.Cnn (correlation sums) and root.Lnn (divergence curve)
// of a finished run, and root.CNT, the continuation file of a stopped one.
//
// Formatting and parsing are pure (text in, text out); writing goes through
// platform::replace_file in the run driver.
#pragma once

#include <string>
#include <string_view>

#include "common/result.h"
#include "drivano/engine/divergence_state.h"
#include "drivano/engine/run_spec.h"

namespace drivano {

std::string correlation_file_name(const RunSpec& run);   // "%s.C%02d"
std::string divergence_file_name(const RunSpec& run);    // "%s.L%02d"
std::string continuation_file_name(const RunSpec& run);  // "%s.CNT"

// "%lf\t%lf\n" lines over the valued bins, with one zero line before and after
// where the range allows; all 600 bins when none has a value.
std::string format_correlation_file(const DivergenceState& finished);

// divergeT + 1 lines "%lf\n".
std::string format_divergence_file(const DivergenceState& finished);

// The continuation file: line feeds only, the state before finish_sums.
std::string format_continuation(const RunSpec& run, const DivergenceState& stopped);

struct Continuation {
    RunSpec run;
    DivergenceState state;
};

// Reads a continuation file back. Fails with the fatal message: an out-of-memory
// message of create_divergence_state, or "CORRUPT CONTINUATION FILE: %s" naming
// `file_name` when the text is truncated or does not match.
common::Result<Continuation> parse_continuation(std::string_view text, const std::string& file_name);

}  // namespace drivano
