#include "vortelix/shell/file_info.h"

#include <cmath>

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
    SplitName split;
    std::size_t i = 0;
    while (i < typed.size() && typed[i] != '.' && i < max_root_length) ++i;
    split.root = std::string(typed.substr(0, i));
    if (i < typed.size() && typed[i] == '.') {
        split.extension = std::string(typed.substr(i + 1, max_extension_length));
    }
    return split;
}

bool usable_sampling_rate(double rate) { return rate > 0.0 && std::isfinite(rate) && std::isfinite(1.0 / rate); }

}  // namespace shell
