// What every DRIVANO reader promises of a run's data name: a folder part kept as
// typed (up to its last '/'), then the file's own root of at most 8 characters,
// upper case and without a '.', and an upper-case extension of at most 3.
#pragma once

#include <string>
#include <string_view>

#include "drivano/engine/run_spec.h"

namespace fuzz {

inline bool upper_case(std::string_view text) {
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') return false;
    }
    return true;
}

// The own root of `root`: after its last '/'.
inline std::string_view own_root(std::string_view root) {
    const std::size_t slash = root.rfind('/');
    return slash == std::string_view::npos ? root : root.substr(slash + 1);
}

inline bool run_name_kept_its_shape(const drivano::RunSpec& run) {
    const std::string_view own = own_root(run.data_root);
    return own.size() <= 8 && upper_case(own) && own.find('.') == std::string_view::npos &&
           run.data_extension.size() <= 3 && upper_case(run.data_extension) &&
           run.data_extension.find('/') == std::string::npos;
}

// The name written back as a batch line or an argument gives: "ROOT.EXT", "ROOT"
// without an extension (at most 12 characters of a file's own name, as the batch
// line allows), and "." or "folder/." for a name of neither root nor extension.
inline std::string typed_again(const drivano::RunSpec& run) {
    if (!run.data_extension.empty()) return run.data_root + "." + run.data_extension;
    return own_root(run.data_root).empty() ? run.data_root + "." : run.data_root;
}

}  // namespace fuzz
