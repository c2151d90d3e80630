// Helpers shared by the files of platform/files (lookup, reading, replacing).
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "common/result.h"

namespace platform {

// Splits "dir/name" into the folder to list ("." when none) and the name.
std::pair<std::filesystem::path, std::string> split_folder(const std::string& path);

// `name` in `folder`, spelt as `original` spells its folder: a bare name stays bare.
std::string join(const std::filesystem::path& folder, const std::string& name, const std::string& original);

// "what: the system's reason", from errno.
common::Failure system_failure(const char* what);

}  // namespace platform
