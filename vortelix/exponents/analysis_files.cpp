/*
 * Loads result files in two passes, because a correlation trace can be placed on the common grid
 * only once the lowest ln r of the whole set is known. The search filters names, checks columns
 * and widens the ranges; allocation then needs file_count and grid_points to be set; the reading
 * pass opens the same files again, fills each trace and derives its slopes. The AnalysisSet
 * carries the state between these steps, and index k means the same file in file_names, dimensions
 * and both trace blocks.
 */
#include "vortelix/exponents/analysis_files.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "common/allocation.h"
#include "platform/files.h"
#include "vortelix/exponents/result_text.h"
#include "vortelix/exponents/slopes.h"
#include "vortelix/exponents/trace_order.h"

namespace exponents {

namespace {

constexpr std::size_t value_limit = static_cast<std::size_t>(max_grid_points);

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string path_in(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return (std::filesystem::path(folder) / name).string();
}

void prescan_divergence(AnalysisSet& set, std::string_view text) {
    const std::vector<double> values = parse_divergence_values(text, value_limit);
    // Positions count from 0, so the longest curve alone decides the width: files of 300 and 500
    // values give x_max 500.
    set.x_min[0] = 0.0;
    for (double v : values) {
        set.y_min[0] = std::min(set.y_min[0], v);
        set.y_max[0] = std::max(set.y_max[0], v);
    }
    set.x_max[0] = std::max(set.x_max[0], static_cast<double>(values.size()));
}

void prescan_correlation(AnalysisSet& set, std::string_view text) {
    for (const CorrelationPair& pair : parse_correlation_pairs(text, value_limit)) {
        set.x_min[0] = std::min(set.x_min[0], pair.log_radius);
        set.x_max[0] = std::max(set.x_max[0], pair.log_radius);
        set.y_min[0] = std::min(set.y_min[0], pair.log_sum);
        set.y_max[0] = std::max(set.y_max[0], pair.log_sum);
    }
    // The margin accumulates over files: a first file reaching 1.0 leaves 1.2, and a second
    // reaching 1.1 then leaves 1.4.
    set.x_max[0] += 0.2;
}

void read_divergence_trace(std::span<double> trace, std::string_view text) {
    // The parse limit is the trace's own length, which keeps the copy below within the trace.
    const std::vector<double> values = parse_divergence_values(text, trace.size());
    std::fill(trace.begin(), trace.end(), missing_value);
    std::copy(values.begin(), values.end(), trace.begin());
}

// The shift of a correlation trace onto the common grid, kept within 0 .. w so that
// a file changed since the pre-scan cannot move values outside the trace.
std::size_t correlation_shift(double first_log_radius, double grid_start, std::size_t w) {
    // With a grid start of -2.5 and a first ln r of -2.0, the quotient is 0.5 / 0.04 = 12.5 and
    // the shift 12.
    const double quotient = (first_log_radius - grid_start) / correlation_grid_step;
    // The negated test also catches NaN. Both bounds are checked before the cast, since converting
    // an out-of-range double to an integer is undefined.
    if (!(quotient > 0.0)) return 0;
    if (quotient >= static_cast<double>(w)) return w;
    return static_cast<std::size_t>(quotient);  // truncated toward zero, never rounded
}

void read_correlation_trace(std::span<double> trace, std::string_view text, double grid_start) {
    const std::vector<CorrelationPair> pairs = parse_correlation_pairs(text, trace.size());
    std::fill(trace.begin(), trace.end(), 0.0);
    if (pairs.empty()) return;  // no readable line: the file holds no values
    const std::size_t shift = correlation_shift(pairs.front().log_radius, grid_start, trace.size());
    // A shift equal to the trace length ends the loop at once and leaves the trace all 0.
    for (std::size_t i = 0; i < pairs.size() && shift + i < trace.size(); ++i) {
        trace[shift + i] = pairs[i].log_sum;
    }
}

// y_max of the slopes over positions 2m .. w - 1, markers left out; the slope graph
// starts at 0 and spans the x range of the traces.
void widen_slope_ranges(AnalysisSet& set, std::span<const double> slopes) {
    // With half_window 3 the scan starts at position 6; a trace no longer than that leaves y_max
    // as it was.
    for (std::size_t j = static_cast<std::size_t>(2 * set.half_window); j < slopes.size(); ++j) {
        if (!is_missing(slopes[j])) set.y_max[1] = std::max(set.y_max[1], slopes[j]);
    }
    set.y_min[1] = 0.0;
    // Repeated for every trace with the same result, as reading never changes the ranges of graph
    // type 0.
    set.x_min[1] = set.x_min[0];
    set.x_max[1] = set.x_max[0];
}

}  // namespace

std::optional<std::int16_t> dimension_from_name(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    const char tens = name[name.size() - 2];
    const char units = name[name.size() - 1];
    if (!is_digit(tens) || !is_digit(units)) return std::nullopt;
    // '1' and '2' give 1 * 10 + 2 = 12; two digits stay within 0 .. 99, so the narrowing loses
    // nothing.
    return static_cast<std::int16_t>((tens - '0') * 10 + (units - '0'));
}

std::string analysis_file_pattern(std::string_view root, AnalysisKind kind) {
    std::string pattern(root);
    pattern += '.';
    // The enumerator's value is the letter itself. The trailing star also matches names without
    // two digits, which the search drops through dimension_from_name.
    pattern += static_cast<char>(kind);
    pattern += '*';
    return pattern;
}

void prescan_result_text(AnalysisSet& set, std::string_view text) {
    if (set.kind == AnalysisKind::divergence) {
        prescan_divergence(set, text);
    } else {
        prescan_correlation(set, text);
    }
}

void read_result_text(AnalysisSet& set, int k, std::string_view text) {
    std::span<double> trace = set.trace(traces_graph, k);
    if (set.kind == AnalysisKind::divergence) {
        read_divergence_trace(trace, text);
    } else {
        read_correlation_trace(trace, text, set.x_min[0]);
    }
    // Slopes are taken from the trace after its shift, so both blocks share the same grid
    // positions.
    std::span<double> slopes = set.trace(slopes_graph, k);
    compute_local_slopes(trace, set.kind, set.half_window, slopes);
    widen_slope_ranges(set, slopes);
}

common::Result<std::int16_t> search_analysis_files(AnalysisSet& set, const std::string& folder,
                                                   std::string_view root) {
    set.file_count = 0;
    set.file_names.clear();
    set.skipped_files.clear();
    const std::string pattern = path_in(folder, analysis_file_pattern(root, set.kind));
    for (const std::string& name : platform::list_matching_files(pattern)) {
        if (!dimension_from_name(name)) continue;
        // Stops before the 16-bit count would overflow; later names are left out without a
        // message.
        if (set.file_count == std::numeric_limits<std::int16_t>::max()) break;
        const common::Result<std::string> text = platform::read_file(path_in(folder, name));
        if (!text) return common::Failure{unopenable_file_text(name)};
        // Checked ahead of the pre-scan so that a skipped file cannot widen the ranges of the
        // others.
        const common::Result<void> columns = check_result_columns(
            *text, set.kind == AnalysisKind::divergence ? ResultColumns::one_value : ResultColumns::log_radius_and_sum);
        if (!columns) {
            set.skipped_files.push_back("'" + name + "' skipped: " + columns.message());
            continue;
        }
        // Name and count grow together, which lets the reading pass use k as an index into both
        // the names and the traces.
        set.file_names.push_back(name);
        ++set.file_count;
        prescan_result_text(set, *text);
    }
    return set.file_count;
}

common::Result<void> allocate_analysis_set(AnalysisSet& set) {
    // A negative count becomes 0 here instead of a huge unsigned size, and then fails like an
    // empty set.
    const std::size_t files = set.file_count > 0 ? static_cast<std::size_t>(set.file_count) : 0;
    const std::size_t w = set.grid_points > 0 ? static_cast<std::size_t>(set.grid_points) : 0;
    // Two blocks, traces and slopes, of one row per file: 5 files on 400 positions take 2 * 5 *
    // 400 = 4000 values.
    if (files == 0 || w == 0 || !common::allocate_filled(set.trace_values, 2 * files * w, 0.0)) {
        return common::Failure{"OUT OF MEMORY: plot data\n"};
    }
    if (!common::allocate_filled(set.dimensions, files)) {
        return common::Failure{"OUT OF MEMORY: embedding dimensions\n"};
    }
    if (!common::allocate_filled(set.trace_order, files)) return common::Failure{"OUT OF MEMORY: plot sort\n"};
    return {};
}

common::Result<void> read_analysis_files(AnalysisSet& set, const std::string& folder) {
    const int files = std::min<int>(set.file_count, static_cast<int>(set.file_names.size()));
    for (int k = 0; k < files; ++k) {
        const std::string& name = set.file_names[k];
        // The search kept only names that pass this test, so the 0 is just a fallback for a list
        // filled otherwise.
        set.dimensions[k] = dimension_from_name(name).value_or(0);
        const common::Result<std::string> text = platform::read_file(path_in(folder, name));
        // A failure here leaves the earlier traces filled but trace_order not yet computed, so the
        // set is not ready for drawing.
        if (!text) return common::Failure{unopenable_file_text(name)};
        read_result_text(set, k, *text);
    }
    // Ordering waits until every dimension has been stored, since it compares them across all
    // files.
    set.trace_order = order_traces_by_dimension(set.dimensions);
    return {};
}

std::string unopenable_file_text(std::string_view name) {
    std::string text = "Unable to open data file '";
    text += name;
    text += "'.";
    return text;
}

}  // namespace exponents
