/*
 * Formats values as text rows and replaces the named files in turn.
 */
#include "vortelix/spectrum/result_files.h"

#include "common/data_file.h"
#include "platform/files.h"

namespace spectrum {

std::string value_lines(std::span<const double> values) { return common::format_data_rows({values}); }

common::Result<void> write_result_files(const std::vector<ResultFile>& files) {
    for (const ResultFile& file : files) {
        // Files replaced before a failure keep their new contents; nothing is rolled back.
        if (!platform::replace_file(file.name, file.contents)) return common::Failure{"Could not write " + file.name + "."};
    }
    return {};
}

}  // namespace spectrum
