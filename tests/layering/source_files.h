// Reading the source files of the tree for the layering tests.
#pragma once

#include <filesystem>
#include <string>

#include "tests/layering/include_rules.h"

namespace layering {

bool is_source(const std::filesystem::path& path);

// The whole text of a file (empty when it cannot be read).
std::string text_of(const std::filesystem::path& path);

// A quoted include names a file next to the including one, or else one from the
// top of the tree; the result is the path from the top of the tree. An angled
// include is returned as it stands.
std::string resolved(const std::filesystem::path& root, const std::filesystem::path& file,
                     const IncludeLine& include);

}  // namespace layering
