/*
 * Resets the record to its no-file values, joins and splits file names, and tests whether a
 * sampling rate can be used. A dotless upper-case root within the length limits survives joining
 * and splitting, the no-file name included: "<NONE>...." gives "<NONE>" and "..." again.
 */
#include "vortelix/shell/file_info.h"

#include <cmath>

#include "common/data_file.h"

namespace shell {

void clear_file_info(FileInfo& info) {
    info.analysis_time = 0;
    info.mean_period = 0;
    info.series_count = 0;
    info.series_number = 0;
    info.reconstruction_delay = 0;
    info.embedding_dimension = 0;
    info.points = 0;
    info.sampling_interval = 1.0;
    info.sampling_rate = 1.0;
    info.root = no_file_root;
    info.extension = no_file_extension;
}

std::string data_file_name(std::string_view root, std::string_view extension) {
    std::string name(root);
    name += '.';
    name += extension;
    return name;
}

SplitName split_file_name(std::string_view typed) {
    const std::size_t slash = typed.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view() : typed.substr(0, slash + 1);
    const std::string name = common::to_upper_ascii(typed.substr(folder.size()));
    SplitName split;
    std::size_t i = 0;
    while (i < name.size() && name[i] != '.' && i < max_root_length) ++i;
    split.root = std::string(folder) + name.substr(0, i);
    // "ABCDEFGHI.DAT" stops at the 'I', so its extension is lost too. A name ending in a dot gives
    // an empty extension.
    if (i < name.size() && name[i] == '.') {
        split.extension = name.substr(i + 1, max_extension_length);
    }
    return split;
}

// NaN fails the first comparison; 1e-310 is positive and finite, but its reciprocal overflows to
// infinity.
bool usable_sampling_rate(double rate) { return rate > 0.0 && std::isfinite(rate) && std::isfinite(1.0 / rate); }

}  // namespace shell
