// Text of the result files and the continuation file.
//
// Numbers are formatted and parsed with std::to_chars / std::from_chars, which
// follow the "C" locale whatever locale the screen code has set: "%lf" is fixed
// notation with six decimals, "%d" / "%ld" plain decimal integers.
#include "drivano/result_files.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "drivano/command_line.h"

namespace drivano {

namespace {

// ---------------------------------------------------------------- formatting

// "%lf": fixed notation, six digits after the point (the same digits printf gives).
void append_fixed6(std::string& text, double value) {
    char buffer[512];  // the longest double in fixed notation has 309 integer digits
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    text.append(buffer, result.ptr);
}

// "%d" / "%ld".
void append_integer(std::string& text, long long value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

// ---------------------------------------------------------------- parsing

constexpr std::size_t longest_root = 8;
constexpr std::size_t longest_extension = 3;
constexpr std::size_t longest_folder = longest_continuation_folder;
constexpr double largest_exact_count = 9007199254740992.0;  // 2^53: doubles count exactly up to here

// The lines of a text, each ending in a line feed (a carriage return before it is
// tolerated). A last line without its line feed counts as truncated.
class LineReader {
public:
    explicit LineReader(std::string_view text) : rest_(text) {}

    std::optional<std::string_view> next() {
        const std::size_t end = rest_.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }

    bool at_end() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// Splits a line into exactly `count` tab-separated fields.
bool split_fields(std::string_view line, std::string_view* fields, int count) {
    for (int f = 0; f < count; ++f) {
        const std::size_t tab = line.find('\t');
        const bool last = f == count - 1;
        if (last != (tab == std::string_view::npos)) return false;
        fields[f] = last ? line : line.substr(0, tab);
        if (!last) line.remove_prefix(tab + 1);
    }
    return true;
}

// A whole field as a decimal integer in [low, high]: optional '-', digits, nothing else.
std::optional<long long> parse_integer(std::string_view field, long long low, long long high) {
    long long value = 0;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || result.ec != std::errc{} || result.ptr != field.data() + field.size()) {
        return std::nullopt;
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<std::int32_t> parse_int32(std::string_view field) {
    const auto value = parse_integer(field, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max());
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

// A whole field as a decimal floating-point number ("C" rules; inf and nan allowed
// here, refused where the caller needs a finite value).
std::optional<double> parse_double(std::string_view field) {
    double value = 0.0;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || result.ec != std::errc{} || result.ptr != field.data() + field.size()) {
        return std::nullopt;
    }
    return value;
}

// Parses a line of `count` tab-separated 32-bit integers.
bool parse_int32_line(LineReader& lines, std::int32_t* values, int count) {
    const auto line = lines.next();
    std::string_view fields[5];
    if (!line || count > 5 || !split_fields(*line, fields, count)) return false;
    for (int f = 0; f < count; ++f) {
        const auto value = parse_int32(fields[f]);
        if (!value) return false;
        values[f] = *value;
    }
    return true;
}

// The data name of a continuation file as a fresh run would have made it from
// "root.ext": the own name of the root at most 8 characters, the extension at most
// 3, both upper case without a '/' or control characters, and the root without a
// '.'; a folder part before the root holds no control characters either. (That the
// root is not empty is the fresh run's own check.)
bool valid_name_part(std::string_view part, std::size_t longest, bool dot_allowed) {
    if (part.size() > longest || has_control_character(part)) return false;
    for (const char c : part) {
        if (c == '/' || (c >= 'a' && c <= 'z') || (c == '.' && !dot_allowed)) return false;
    }
    return true;
}

bool valid_folder_part(std::string_view folder) {
    return folder.size() <= longest_folder && !has_control_character(folder);
}

bool valid_data_name(std::string_view root, std::string_view extension) {
    const TypedName typed = split_typed_name(root);
    return valid_folder_part(typed.folder) && valid_name_part(typed.file, longest_root, false) &&
           valid_name_part(extension, longest_extension, true);
}

// Lines 1 to 5: ticks, names, series, embedding, counters. Nothing is allocated yet.
bool parse_header(LineReader& lines, Continuation& c) {
    const auto ticks_line = lines.next();
    if (!ticks_line) return false;
    const auto ticks = parse_integer(*ticks_line, 0, longest_elapsed_ticks);
    if (!ticks) return false;
    c.state.elapsed_ticks = static_cast<std::int32_t>(*ticks);

    // Root, tab, extension: the extension may be empty, so the line is split at its
    // one tab rather than read as two words.
    const auto names_line = lines.next();
    std::string_view names[2];
    if (!names_line || !split_fields(*names_line, names, 2)) return false;
    if (!valid_data_name(names[0], names[1])) return false;
    c.run.data_root = std::string(names[0]);
    c.run.data_extension = std::string(names[1]);

    std::int32_t series[2];
    std::int32_t embedding[5];
    std::int32_t counters[2];
    if (!parse_int32_line(lines, series, 2) || !parse_int32_line(lines, embedding, 5) ||
        !parse_int32_line(lines, counters, 2)) {
        return false;
    }
    c.run.tsN = series[0];
    c.run.nTS = series[1];
    c.run.N = embedding[0];
    c.run.m = embedding[1];
    c.run.J = embedding[2];
    c.run.mp = embedding[3];
    c.run.divergeT = embedding[4];
    c.state.next_reference = counters[0];
    c.state.processed_count = counters[1];
    return true;
}

// The three arrays after the header, into a state already allocated for the run.
bool parse_arrays(LineReader& lines, DivergenceState& state) {
    for (double& count : state.correlation_counts) {
        const auto line = lines.next();
        if (!line) return false;
        const auto value = parse_double(*line);
        // Raw pair counts: finite whole numbers, never negative.
        if (!value || !std::isfinite(*value) || *value < 0.0 || *value != std::floor(*value) ||
            *value > largest_exact_count) {
            return false;
        }
        count = *value;
    }
    for (std::int16_t& flag : state.neighbour_flags) {
        const auto line = lines.next();
        if (!line) return false;
        const auto value = parse_integer(*line, 0, 1);
        if (!value) return false;
        flag = static_cast<std::int16_t>(*value);
    }
    for (std::size_t t = 0; t < state.divergence_sums.size(); ++t) {
        const auto line = lines.next();
        std::string_view fields[2];
        if (!line || !split_fields(*line, fields, 2)) return false;
        // Every processed point adds at most one term per step.
        const auto count = parse_integer(fields[0], 0, state.processed_count);
        const auto sum = parse_double(fields[1]);
        if (!count || !sum || !std::isfinite(*sum)) return false;
        // A step without terms has the sum 0, and a pair adds terms to steps 0, 1, ...
        // until it leaves the series, so the counts never rise with t.
        if (*count == 0 && *sum != 0.0) return false;
        if (t > 0 && *count > state.divergence_counts[t - 1]) return false;
        state.divergence_counts[t] = static_cast<std::int32_t>(*count);
        state.divergence_sums[t] = *sum;
    }
    return true;
}

// The counters against the arrays, as the loop leaves them when it stops:
// - a stop comes after a whole iteration, so next_reference >= 1, and before the
//   loop's end (half the points processed) unless it stopped at that very end;
// - every point below next_reference that is not flagged was processed, unless the
//   stop came in the iteration that ended the loop with half the points processed:
//   that sets next_reference to nref and leaves the points after it unvisited;
// - every flag was set by a processed point;
// - the bins hold between one and processed * (nref - 1) pairs.
bool counters_match_arrays(const RunSpec& run, const DivergenceState& state) {
    const std::int64_t nref = run.reference_count();
    const std::int64_t next = state.next_reference, processed = state.processed_count;
    if (next < 1 || processed < 1) return false;
    if (next < nref && 2 * (processed - 1) >= nref) return false;
    std::int64_t flagged = 0, unflagged_below_next = 0;
    for (std::int64_t i = 0; i < nref; ++i) {
        flagged += state.neighbour_flags[i];
        if (i < next && state.neighbour_flags[i] == 0) ++unflagged_below_next;
    }
    const bool ended_at_half = next == nref && 2 * processed >= nref;
    if (flagged > processed || (unflagged_below_next > processed && !ended_at_half)) return false;
    double pairs = 0.0;
    for (const double count : state.correlation_counts) pairs += count;
    return pairs >= 1.0 && pairs <= static_cast<double>(processed) * (nref - 1);
}

}  // namespace

std::uint64_t largest_continuation_bytes(const RunSpec& run) {
    // Every line at its longest, with a carriage return: the header, 600 bin counts
    // below 2^53 with six decimals, one flag per reference point and a count and a
    // sum (any finite double, in full) per step.
    constexpr std::uint64_t bin_line = 16 + 1 + 6 + 2;
    constexpr std::uint64_t flag_line = 1 + 2;
    constexpr std::uint64_t step_line = 11 + 1 + 1 + 309 + 1 + 6 + 2;
    const std::int64_t nref = std::max<std::int64_t>(run.reference_count(), 0);
    const std::int64_t steps = std::max<std::int64_t>(std::int64_t{run.divergeT} + 1, 0);
    return largest_continuation_header_bytes + correlation_bin_count * bin_line +
           static_cast<std::uint64_t>(nref) * flag_line + static_cast<std::uint64_t>(steps) * step_line;
}

common::Result<RunSpec> parse_continuation_header(std::string_view text, const std::string& file_name) {
    LineReader lines(text);
    Continuation c;
    if (!parse_header(lines, c)) return common::Failure{"CORRUPT CONTINUATION FILE: " + file_name};
    return c.run;
}

std::string format_correlation_file(const DivergenceState& finished) {
    const std::vector<double>& values = finished.correlation_counts;
    const int bins = static_cast<int>(values.size());
    int lowest = 0;
    while (lowest < bins && values[lowest] == 0.0) ++lowest;
    int first = 0;
    int last = bins - 1;
    if (lowest < bins) {  // otherwise no bin has a value: all of them are written
        int highest = bins - 1;
        while (values[highest] == 0.0) --highest;
        first = lowest > 0 ? lowest - 1 : 0;
        last = highest < bins - 1 ? highest + 1 : bins - 1;
    }

    std::string text;
    for (int b = first; b <= last; ++b) {
        // The ln of the distance at the lower edge of bin b: (b - 300) / 25.
        append_fixed6(text, b * 0.04 + (-12.0));
        text += '\t';
        append_fixed6(text, values[b]);
        text += '\n';
    }
    return text;
}

std::string format_divergence_file(const DivergenceState& finished) {
    std::string text;
    for (const double mean : finished.divergence_sums) {
        append_fixed6(text, mean);
        text += '\n';
    }
    return text;
}

std::string format_continuation(const RunSpec& run, const DivergenceState& stopped) {
    std::string text;
    append_integer(text, stopped.elapsed_ticks);
    text += '\n';
    text += run.data_root;
    text += '\t';
    text += run.data_extension;
    text += '\n';
    append_integer(text, run.tsN);
    text += '\t';
    append_integer(text, run.nTS);
    text += '\n';
    const std::int32_t embedding[5] = {run.N, run.m, run.J, run.mp, run.divergeT};
    for (int f = 0; f < 5; ++f) {
        append_integer(text, embedding[f]);
        text += f < 4 ? '\t' : '\n';
    }
    append_integer(text, stopped.next_reference);
    text += '\t';
    append_integer(text, stopped.processed_count);
    text += '\n';
    for (const double count : stopped.correlation_counts) {
        append_fixed6(text, count);
        text += '\n';
    }
    for (const std::int16_t flag : stopped.neighbour_flags) {
        append_integer(text, flag);
        text += '\n';
    }
    const std::size_t steps = std::min(stopped.divergence_counts.size(), stopped.divergence_sums.size());
    for (std::size_t t = 0; t < steps; ++t) {
        append_integer(text, stopped.divergence_counts[t]);
        text += '\t';
        append_fixed6(text, stopped.divergence_sums[t]);
        text += '\n';
    }
    return text;
}

common::Result<Continuation> parse_continuation(std::string_view text, const std::string& file_name,
                                                std::uint64_t available_bytes) {
    const common::Failure corrupt{"CORRUPT CONTINUATION FILE: " + file_name};
    LineReader lines(text);
    Continuation c;
    if (!parse_header(lines, c) || !run_parameters_valid(c.run)) return corrupt;
    // The run must be one a fresh start would accept.
    if (const common::Result<void> fresh = check_run_parameters(c.run); !fresh) return fresh.failure();

    // Allocates the arrays (the series stays zero: it is read again from the data
    // file), then restores the counters, which the allocation reset.
    const std::int32_t elapsed_ticks = c.state.elapsed_ticks;
    const std::int32_t next_reference = c.state.next_reference;
    const std::int32_t processed_count = c.state.processed_count;
    common::Result<DivergenceState> created = create_divergence_state(c.run, available_bytes);
    if (!created) return created.failure();
    c.state = std::move(*created);
    c.state.elapsed_ticks = elapsed_ticks;
    c.state.next_reference = next_reference;
    c.state.processed_count = processed_count;

    if (!state_matches_run(c.run, c.state) || !parse_arrays(lines, c.state) || !lines.at_end() ||
        !counters_match_arrays(c.run, c.state)) {
        return corrupt;
    }
    return c;
}

}  // namespace drivano
