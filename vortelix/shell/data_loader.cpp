#include "vortelix/shell/data_loader.h"

#include <limits>
#include <memory>

#include "common/data_file.h"
#include "platform/files.h"

namespace shell {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

OpenFile open_for_reading(const std::string& path) { return OpenFile(std::fopen(path.c_str(), "r")); }

std::string scan_failure_text(ScanStatus status) {
    return status == ScanStatus::token_too_long ? token_too_long_text : incompatible_format_text;
}

}  // namespace

std::string unable_to_open_text(const std::string& name) {
    return "Unable to open data file '" + name + "'.";
}

ColumnScan count_first_line_columns(std::FILE* file) {
    common::TokenReader reader(file);
    ColumnScan scan;
    for (;;) {
        const common::Token token = reader.read_token();
        // A line feed skipped before this token (or before the end) ends the line.
        if (reader.line_feed_seen()) break;
        if (token.status == common::TokenStatus::end_of_file) return {ScanStatus::incompatible, 0};
        if (token.status == common::TokenStatus::too_long) return {ScanStatus::token_too_long, 0};
        ++scan.columns;
        if (token.ends_line) break;
    }
    if (scan.columns == 0) return {ScanStatus::incompatible, 0};
    scan.status = ScanStatus::ok;
    return scan;
}

TokenScan count_all_tokens(std::FILE* file) {
    common::TokenReader reader(file);
    TokenScan scan;
    for (;;) {
        const common::Token token = reader.read_token();
        if (token.status == common::TokenStatus::end_of_file) break;
        if (token.status == common::TokenStatus::too_long) return {ScanStatus::token_too_long, 0};
        ++scan.tokens;
    }
    scan.status = ScanStatus::ok;
    return scan;
}

ScanStatus read_column(std::FILE* file, std::int32_t columns, std::int16_t rows, std::int32_t column,
                       std::vector<double>& values) {
    common::TokenReader reader(file);
    values.assign(static_cast<std::size_t>(rows > 0 ? rows : 0), 0.0);
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t k = 0; k < columns; ++k) {
            const common::Token token = reader.read_token();
            if (token.status == common::TokenStatus::end_of_file) return ScanStatus::incompatible;
            if (token.status == common::TokenStatus::too_long) return ScanStatus::token_too_long;
            if (k == column) values[static_cast<std::size_t>(row)] = common::token_value(token.text);
        }
    }
    return ScanStatus::ok;
}

std::optional<std::string> resolve_data_file(const std::string& root, const std::string& extension) {
    const std::string name = root + "." + extension;
    if (auto path = platform::find_file_ignoring_case(name)) return path;
    // On the old file systems "ROOT." named the file ROOT without an extension.
    if (extension.empty() && !root.empty()) return platform::find_file_ignoring_case(root);
    return std::nullopt;
}

std::variant<DataFileShape, std::string> measure_data_file(const std::string& path,
                                                           const std::string& name) {
    OpenFile first = open_for_reading(path);
    if (!first) return unable_to_open_text(name);
    const ColumnScan columns = count_first_line_columns(first.get());
    first.reset();
    if (columns.status != ScanStatus::ok) return scan_failure_text(columns.status);

    OpenFile second = open_for_reading(path);
    if (!second) return unable_to_open_text(name);
    const TokenScan tokens = count_all_tokens(second.get());
    second.reset();
    if (tokens.status != ScanStatus::ok) return scan_failure_text(tokens.status);
    if (tokens.tokens > std::numeric_limits<std::int32_t>::max()) return std::string(incompatible_format_text);

    const auto rows = common::table_shape(columns.columns, static_cast<std::int32_t>(tokens.tokens));
    if (!rows) return std::string(incompatible_format_text);
    // The series count is a 16-bit number like every count of the workbench; a
    // first line of more tokens than that is no table it can hold.
    if (columns.columns > std::numeric_limits<std::int16_t>::max()) return std::string(incompatible_format_text);
    return DataFileShape{static_cast<std::int16_t>(columns.columns), *rows};
}

std::variant<std::vector<double>, std::string> read_data_column(const std::string& path,
                                                                const std::string& name,
                                                                const DataFileShape& shape,
                                                                std::int16_t series_number) {
    OpenFile file = open_for_reading(path);
    if (!file) return unable_to_open_text(name);
    std::vector<double> values;
    const ScanStatus status = read_column(file.get(), shape.series_count, shape.points, series_number - 1, values);
    if (status != ScanStatus::ok) return scan_failure_text(status);
    return values;
}

}  // namespace shell
