// DRIVANO's command line: which of the three forms it is, and the RunSpec of each
// run it names (from the eight arguments or from the lines of a batch file).
//
// Everything here is pure or reads only the text it is given; reading files and
// ending the program are the run driver's. Failures come back as the fatal message.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/result.h"
#include "drivano/engine/run_spec.h"

namespace drivano {

enum class CommandForm { single_run, batch_file, continuation_file, usage };

// The form of an argument list (argv without the program name): eight arguments
// are a single run whatever their names; one argument ending in ".CNT" or ".BAT"
// (after upper-casing) is a continuation or batch file; anything else is usage.
CommandForm recognise_form(int argument_count, const char* const* arguments);

// A name as typed, split after its last '/': the folder part (empty, or ending in
// '/') and the file's own name. The 8.3 rules below apply to the file's own name
// only; the folder part is kept exactly as typed and stays in front of the root,
// so that every file of a run is named beside its data file.
struct TypedName {
    std::string_view folder;
    std::string_view file;
};
TypedName split_typed_name(std::string_view typed);

// The root of `argument` (its folder part included) when its own name, upper-cased,
// has its first '.' among its first ten characters and that '.' starts exactly
// `extension` (".CNT" or ".BAT"); nothing otherwise.
std::optional<std::string> root_with_extension(std::string_view argument, std::string_view extension);

// Fills data_root and data_extension from "Root.Ext" (or "folder/Root.Ext"): the
// own name is upper-cased; its root is copied up to the first '.', the end or the
// tenth character, then cut to 8; an extension of up to 3 characters follows only
// when copying stopped at a '.'. The folder part goes in front of the root as typed.
void split_data_name(std::string_view name, RunSpec& run);

// atoi-like conversion of one command-line number: leading white space and a
// sign allowed, digits up to the first other character, no digits gives 0.
// Returns nothing when the value lies outside the 32-bit signed range.
std::optional<std::int32_t> parse_integer_argument(std::string_view text);

// Fills the whole RunSpec from the eight arguments of a single run. Fails on a
// number outside 32 bits:
// "PARAMETER OUT OF RANGE: N = 3000000000 (NUMBERS FROM -2147483648 TO 2147483647)".
common::Result<void> parse_run_arguments(const char* const* arguments, RunSpec& run);

// The runs of a batch file's text, one after another. A run is a white-space-free
// name (its own name at most 15 characters, after any folder part) and seven
// decimal integers, separated by any white
// space (blank lines skipped), read as formatted input reads them: a number ends at
// its first non-digit, which starts the next field.
class BatchReader {
public:
    // `text` must outlive the reader; `file_name` ("RUNS.BAT") goes into the messages.
    BatchReader(std::string_view text, std::string file_name) : text_(text), file_name_(std::move(file_name)) {}
    BatchReader(std::string&&, std::string) = delete;  // a temporary would not outlive the reader

    // The next run, or nothing when only white space is left. Fails with
    // "ERROR READING BATCH FILE: %s (LINE %d)" for a line that is no run and with
    // "PARAMETER OUT OF RANGE IN BATCH FILE: %s (LINE %d) (NUMBERS FROM -2147483648
    // TO 2147483647)" for a number outside 32 bits, where the line (counted from 1)
    // is the one the run's name is on.
    common::Result<std::optional<RunSpec>> next_run();

private:
    static constexpr int end_of_text = -1;
    int next_char();
    void put_back(int c);
    int skip_space();
    enum class Scan { ok, failed, out_of_range };
    Scan scan_integer(std::int32_t& out);
    int line_at(std::size_t position);

    std::string_view text_;
    std::size_t position_ = 0;
    std::string file_name_;
    // Line feeds counted so far, up to counted_to_: runs start ever further on.
    std::size_t counted_to_ = 0;
    int line_ = 1;
};

// True when the text holds a byte below 0x20 or 0x7F.
bool has_control_character(std::string_view text);

// The checks of a fresh run beyond those of create_divergence_state: a data name
// with a root of its own and no control characters ("INVALID DATA FILE NAME: .DAT"),
// and what keeps the run inside its arrays: series number, number of points,
// dimension, delay, mean period and divergence time ("INVALID NUMBER OF POINTS: 0"),
// and that at least one pair of points can be examined ("NO PAIRS TO EXAMINE: ...").
// So create_divergence_state is never asked for an array of no elements.
common::Result<void> check_run_parameters(const RunSpec& run);

}  // namespace drivano
