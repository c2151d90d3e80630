/*
 * Turns command-line arguments or the text of a batch file into RunSpec values and checks them.
 * recognise_form chooses the form of the call; a single run then goes through parse_run_arguments,
 * while BatchReader yields one run per call of next_run. Both fill the seven numbers through
 * parameter_fields and the name through split_data_name, and both refuse numbers outside the
 * 32-bit range. Whether the numbers make sense together is a separate question, answered by
 * check_run_parameters, which neither of them calls.
 */
#include "drivano/command_line.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>

#include "common/data_file.h"
#include "common/format.h"

namespace drivano {

namespace {

constexpr int name_scan_limit = 10;     // characters examined for the '.' of ".CNT"/".BAT"
constexpr int root_copy_stop = 9;       // copying a data name's root stops at its tenth character
constexpr int max_root_length = 8;
constexpr int max_extension_length = 3;
constexpr int max_batch_name_length = 15;

bool is_space(int c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Every number of a run is a 32-bit signed value.
constexpr long long smallest_parameter = INT32_MIN;
constexpr long long largest_parameter = INT32_MAX;

bool fits_parameter(long long value) { return value >= smallest_parameter && value <= largest_parameter; }

// Digits beyond this cannot bring a value back into range.
constexpr long long digits_give_up = largest_parameter + 1;

// In the order of parameter_fields, which is also the order of the numbers on the command line and
// in a batch file; the two lists must change together.
const char* const parameter_names[] = {"tsN", "nTS", "N", "m", "J", "mp", "divergeT"};
const char* const parameter_bounds = " (NUMBERS FROM -2147483648 TO 2147483647)";

// The index must lie in 0 .. 6 and is not checked; the pointer leads into `run` itself.
std::int32_t* parameter_fields(RunSpec& run, int index) {
    std::int32_t* fields[] = {&run.tsN, &run.nTS, &run.N, &run.m, &run.J, &run.mp, &run.divergeT};
    return fields[index];
}

}  // namespace

// The folder keeps its final slash, so folder + file gives the typed name again. Both parts are
// views into `typed` and live no longer than its text.
TypedName split_typed_name(std::string_view typed) {
    const std::size_t slash = typed.rfind('/');
    if (slash == std::string_view::npos) return {{}, typed};
    return {typed.substr(0, slash + 1), typed.substr(slash + 1)};
}

// `extension` must be given in upper case with its point. The first point of the file name
// decides: "a.cnt" matches ".CNT", but "a.b.cnt" does not, as ".B.CNT" is compared. The folder
// keeps its case, since only the file name is upper-cased.
std::optional<std::string> root_with_extension(std::string_view argument, std::string_view extension) {
    const TypedName typed = split_typed_name(argument);
    const std::string upper = common::to_upper_ascii(typed.file);
    const std::size_t limit = std::min<std::size_t>(upper.size(), name_scan_limit);
    for (std::size_t i = 0; i < limit; ++i) {
        if (upper[i] == '.') {
            if (std::string_view(upper).substr(i) == extension) return std::string(typed.folder) + upper.substr(0, i);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

CommandForm recognise_form(int argument_count, const char* const* arguments) {
    // The data name and its seven numbers.
    if (argument_count == 8) return CommandForm::single_run;
    if (argument_count != 1) return CommandForm::usage;
    if (root_with_extension(arguments[0], ".CNT")) return CommandForm::continuation_file;
    if (root_with_extension(arguments[0], ".BAT")) return CommandForm::batch_file;
    return CommandForm::usage;
}

void split_data_name(std::string_view name, RunSpec& run) {
    const TypedName typed = split_typed_name(name);
    const std::string upper = common::to_upper_ascii(typed.file);
    std::size_t stop = 0;
    while (stop < upper.size() && stop < root_copy_stop && upper[stop] != '.') ++stop;
    // The scan may pass the root's limit to find the point: "LONGNAME1.DAT" gives LONGNAME and
    // DAT. With one more character before the point the scan stops short of it, and the extension
    // stays empty.
    run.data_root = std::string(typed.folder) + upper.substr(0, std::min<std::size_t>(stop, max_root_length));
    run.data_extension.clear();
    if (stop < upper.size() && upper[stop] == '.') {
        run.data_extension = upper.substr(stop + 1, max_extension_length);
    }
}

// Text without digits gives 0, and whatever follows the digits is ignored: "12x" gives 12.
// scan_integer is stricter and fails when no digit is found.
std::optional<std::int32_t> parse_integer_argument(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_space(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = (text[i++] == '-');
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping here keeps the product far inside 64 bits. 2147483648 itself still passes,
        // because with a minus sign it is a valid value; fits_parameter refuses it without one.
        if (value > digits_give_up) return std::nullopt;
    }
    if (negative) value = -value;
    if (!fits_parameter(value)) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// `arguments` must hold eight entries. On a failure `run` is left partly filled.
common::Result<void> parse_run_arguments(const char* const* arguments, RunSpec& run) {
    split_data_name(arguments[0], run);
    for (int k = 0; k < 7; ++k) {
        auto value = parse_integer_argument(arguments[k + 1]);
        if (!value) {
            return common::Failure{std::string("PARAMETER OUT OF RANGE: ") + parameter_names[k] + " = " +
                                   arguments[k + 1] + parameter_bounds};
        }
        *parameter_fields(run, k) = *value;
    }
    return {};
}

int BatchReader::next_char() {
    if (position_ >= text_.size()) return end_of_text;
    // Unsigned, because scan_integer hands the value straight to isdigit, which is undefined for
    // negative values other than EOF.
    return static_cast<unsigned char>(text_[position_++]);
}

void BatchReader::put_back(int c) {
    // At the end of the text next_char did not advance, so there is nothing to step back over.
    if (c != end_of_text) --position_;
}

// The character returned is already consumed: its index is position_ - 1.
int BatchReader::skip_space() {
    int c = next_char();
    while (c != end_of_text && is_space(c)) c = next_char();
    return c;
}

// One "%d" field: white space, an optional sign, at least one digit. The first
// character after the digits is put back, as formatted input does.
BatchReader::Scan BatchReader::scan_integer(std::int32_t& out) {
    int c = skip_space();
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = (c == '-');
        c = next_char();
    }
    if (c == end_of_text || !std::isdigit(c)) {
        put_back(c);
        return Scan::failed;
    }
    long long value = 0;
    bool overflow = false;
    while (c != end_of_text && std::isdigit(c)) {
        if (!overflow) {
            value = value * 10 + (c - '0');
            // The remaining digits are still consumed, but no longer added, so the value cannot
            // overflow.
            if (value > digits_give_up) overflow = true;
        }
        c = next_char();
    }
    // "12,5" therefore leaves the comma in place, and the scan of the next field fails on it.
    put_back(c);
    if (negative) value = -value;
    if (overflow || !fits_parameter(value)) return Scan::out_of_range;
    out = static_cast<std::int32_t>(value);
    return Scan::ok;
}

// Counts on from where the last call stopped, so the text is gone through once in all. Positions
// must not decrease from call to call, or the line given is that of the later position.
int BatchReader::line_at(std::size_t position) {
    for (; counted_to_ < position; ++counted_to_) {
        if (text_[counted_to_] == '\n') ++line_;
    }
    return line_;
}

// A success holding nothing means that no run is left; a Failure means that the text is wrong.
// Line feeds count as plain white space, so a run may spread over several lines.
common::Result<std::optional<RunSpec>> BatchReader::next_run() {
    int c = skip_space();
    if (c == end_of_text) return std::nullopt;
    // Taken at the first character of the name, so a message gives the line where the run begins,
    // even if the faulty number stands further down.
    const int line = line_at(position_ - 1);
    std::string name;
    while (c != end_of_text && !is_space(c)) {
        name.push_back(static_cast<char>(c));
        c = next_char();
    }
    put_back(c);
    const std::string where = common::format_text(" (LINE %d)", line);
    const common::Failure malformed{"ERROR READING BATCH FILE: " + file_name_ + where};
    // The length limit is the file's own name's; a folder before it may be longer.
    if (static_cast<int>(split_typed_name(name).file.size()) > max_batch_name_length) return malformed;

    RunSpec run;
    for (int k = 0; k < 7; ++k) {
        const Scan scan = scan_integer(*parameter_fields(run, k));
        if (scan == Scan::failed) return malformed;
        if (scan == Scan::out_of_range) {
            return common::Failure{"PARAMETER OUT OF RANGE IN BATCH FILE: " + file_name_ + where + parameter_bounds};
        }
    }
    split_data_name(name, run);
    return run;
}

bool has_control_character(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Without the conversion, bytes from 0x80 on would be negative where char is signed and
        // would count as control characters, refusing names with accented letters in UTF-8.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

common::Result<void> check_run_parameters(const RunSpec& run) {
    using common::format_text;
    // A data name without a root of its own would name hidden result files (.L02);
    // control characters could not be written into the continuation file's lines.
    if (split_typed_name(run.data_root).file.empty() || has_control_character(run.data_root) ||
        has_control_character(run.data_extension)) {
        return common::Failure{"INVALID DATA FILE NAME: " + run.data_root + "." + run.data_extension};
    }
    // Series are numbered from 1; passing this test also means that nTS is at least 1.
    if (run.tsN < 1 || run.tsN > run.nTS) {
        return common::Failure{format_text("INVALID SERIES NUMBER: %d OF %d", run.tsN, run.nTS)};
    }
    if (run.N < 1) return common::Failure{format_text("INVALID NUMBER OF POINTS: %d", run.N)};
    if (run.m < 1) return common::Failure{format_text("INVALID EMBEDDING DIMENSION: %d", run.m)};
    if (run.J < 0) return common::Failure{format_text("INVALID RECONSTRUCTION DELAY: %d", run.J)};
    if (run.mp < 0) return common::Failure{format_text("INVALID MEAN PERIOD: %d", run.mp)};
    if (run.divergeT < 0) return common::Failure{format_text("INVALID DIVERGENCE TIME: %d", run.divergeT)};
    // Asked for only now that N, m and J are known to be in range.
    const std::int64_t nref = run.reference_count();
    if (nref < 1) {
        return common::Failure{format_text("NO PAIRS TO EXAMINE: %d POINTS GIVE NO REFERENCE POINT AT m = %d, J = %d",
                                           run.N, run.m, run.J)};
    }
    // Reference point 0 is always processed; its candidates are max(mp, 1) ..
    // nref - 1 (never itself), and when it has none no later point has one either.
    if (std::max<std::int64_t>(run.mp, 1) >= nref) {
        return common::Failure{format_text("NO PAIRS TO EXAMINE: MEAN PERIOD %d, %lld REFERENCE POINTS", run.mp,
                                           static_cast<long long>(nref))};
    }
    return {};
}

}  // namespace drivano
