// The workbench's reading of DRIVANO's result files (root.Lnn, root.Cnn) onto one
// grid, as the exponent and dimension views do it: pre-scan, grid size,
// allocation, reading with local slopes, order by dimension.
//
// The input's first byte chooses the kind and the number of files (1 to 4); the
// next two bytes of each file are the last two characters of its name; the files'
// texts follow, separated by the byte 0xFF. Promises checked: the grid stays within
// 0 .. 32767 points with a slope window that fits it; every position of a trace is
// a finite value inside the pre-scanned range or the kind's marker, a divergence
// trace's markers all come after its values; slopes are finite or the marker; the
// trace order names every file once, by ascending dimension; a name's dimension is
// its last two characters when both are digits.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_check.h"
#include "vortelix/exponents/analysis_files.h"
#include "vortelix/exponents/analysis_set.h"
#include "vortelix/exponents/trace_order.h"

namespace {

using exponents::AnalysisKind;
using exponents::AnalysisSet;

std::optional<std::int16_t> naive_dimension(const std::string& name) {
    const std::size_t n = name.size();
    if (n < 2) return std::nullopt;
    const char a = name[n - 2];
    const char b = name[n - 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
    return static_cast<std::int16_t>((a - '0') * 10 + (b - '0'));
}

void check_trace(const AnalysisSet& set, int k) {
    const auto trace = set.trace(exponents::traces_graph, k);
    bool marker_seen = false;
    for (const double v : trace) {
        FUZZ_CHECK(std::isfinite(v));
        if (set.kind == AnalysisKind::divergence) {
            if (exponents::is_missing(v)) {
                FUZZ_CHECK(v == exponents::missing_value);
                marker_seen = true;
                continue;
            }
            FUZZ_CHECK(!marker_seen);
        }
        FUZZ_CHECK(std::fabs(v) < exponents::missing_value);
        if (v != 0.0 || set.kind == AnalysisKind::divergence) {
            FUZZ_CHECK(v >= set.y_min[0] && v <= set.y_max[0]);
        }
    }
    for (const double slope : set.trace(exponents::slopes_graph, k)) {
        FUZZ_CHECK(!std::isnan(slope));
        FUZZ_CHECK(std::isfinite(slope) || slope == exponents::missing_value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    if (rest.empty()) return 0;
    const auto first = static_cast<std::uint8_t>(rest.front());
    rest.remove_prefix(1);
    const AnalysisKind kind = (first & 1) ? AnalysisKind::correlation : AnalysisKind::divergence;
    const int file_count = (first >> 1) % 4 + 1;

    std::vector<std::string> names;
    std::vector<std::string_view> texts;
    for (int k = 0; k < file_count; ++k) {
        std::string name = std::string("FUZZ.") + static_cast<char>(kind);
        for (int c = 0; c < 2 && !rest.empty(); ++c) {
            name += rest.front();
            rest.remove_prefix(1);
        }
        const std::size_t end = rest.find('\xff');
        texts.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        names.push_back(std::move(name));
    }

    AnalysisSet set;
    exponents::set_analysis_scales(set, kind, 0.01, 100.0);
    exponents::reset_analysis_set(set);
    for (const std::string_view text : texts) exponents::prescan_result_text(set, text);
    exponents::compute_grid(set);
    FUZZ_CHECK(set.grid_points >= 0 && set.grid_points <= exponents::max_grid_points);
    if (set.grid_points < exponents::min_grid_points) return 0;  // the view refuses such a set
    FUZZ_CHECK(set.half_window >= 1 && 2 * set.half_window + 1 <= set.grid_points);

    set.file_count = static_cast<std::int16_t>(file_count);
    set.file_names = names;
    const common::Result<void> allocated = exponents::allocate_analysis_set(set);
    if (!allocated) {
        FUZZ_CHECK(allocated.message().rfind("OUT OF MEMORY: ", 0) == 0);
        return 0;
    }
    for (int k = 0; k < file_count; ++k) {
        const auto dimension = exponents::dimension_from_name(names[k]);
        FUZZ_CHECK(dimension == naive_dimension(names[k]));
        set.dimensions[k] = dimension.value_or(0);
        exponents::read_result_text(set, k, texts[k]);
        check_trace(set, k);
    }

    set.trace_order = exponents::order_traces_by_dimension(set.dimensions);
    FUZZ_CHECK(set.trace_order.size() == static_cast<std::size_t>(file_count));
    std::vector<bool> named(file_count, false);
    int previous = 0;
    for (const std::int16_t k : set.trace_order) {
        FUZZ_CHECK(k >= 0 && k < file_count && !named[k]);
        named[k] = true;
        const int d = set.dimensions[k];
        if (d >= 1 && d < 999) {
            FUZZ_CHECK(d >= previous);
            previous = d;
        } else {
            previous = 999;  // the files of no dimension come last
        }
    }
    return 0;
}
