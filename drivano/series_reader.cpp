#include "drivano/series_reader.h"

#include <cstdio>
#include <memory>

#include "common/data_file.h"
#include "platform/files.h"

namespace drivano {

std::string read_series(const RunSpec& run, std::vector<double>& series) {
    const std::string name = run.data_file_name();
    const auto path = platform::find_file_ignoring_case(name);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(path ? std::fopen(path->c_str(), "r") : nullptr,
                                                          &std::fclose);
    if (!file) return "ERROR OPENING DATA FILE: " + name;

    common::TokenReader reader(file.get());
    const int columns = run.nTS;
    const int wanted_column = run.tsN - 1;
    for (int row = 0; row < run.N; ++row) {
        for (int column = 0; column < columns; ++column) {
            const common::Token token = reader.read_token();
            if (token.status == common::TokenStatus::too_long) {
                return "TOKEN OF MORE THAN 25 CHARACTERS IN DATA FILE: " + name;
            }
            if (token.status == common::TokenStatus::end_of_file) {
                char message[200];
                std::snprintf(message, sizeof message, "DATA FILE TOO SHORT: %s (%ld OF %ld NUMBERS)",
                              name.c_str(), static_cast<long>(row) * columns + column,
                              static_cast<long>(run.N) * columns);
                return message;
            }
            if (column == wanted_column) series[row] = common::token_value(token.text);
        }
    }
    return {};
}

}  // namespace drivano
