/*
 * Finds, reads, identifies and lists files whose names may differ in case from what the caller
 * typed. The reading and stat functions first resolve their path through find_file_ignoring_case,
 * which tries the exact name and then scans the folder. Listing uses the same folder walk with a
 * wildcard match instead. Failures come back as empty optionals or Failure values, and an
 * unreadable folder looks like an empty one.
 */
#include "platform/files.h"

#include "platform/files_internal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Folds ASCII letters only, independent of the locale; other bytes, such as those of UTF-8
// letters, must match exactly.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper_string(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upper(c);
    return out;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

// True when an ordinary file of exactly this name exists.
bool file_exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

template <typename Visit>
void for_each_ordinary_file(const fs::path& folder, Visit visit) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // A separate error code lets an entry whose type cannot be read be skipped without ending
        // the walk, which stops only when ec is set.
        std::error_code type_ec;
        if (it->is_regular_file(type_ec)) visit(it->path().filename().string());
    }
}

}  // namespace

std::pair<fs::path, std::string> split_folder(const std::string& path) {
    fs::path p(path);
    fs::path folder = p.parent_path();
    // A bare name has an empty parent path, which cannot be opened as a folder.
    if (folder.empty()) folder = ".";
    return {folder, p.filename().string()};
}

std::string join(const fs::path& folder, const std::string& name, const std::string& original) {
    // Keep the caller's spelling of the folder: a bare name stays bare.
    if (fs::path(original).parent_path().empty()) return name;
    return (folder / name).string();
}

// Reads errno, so call it directly after the failed call.
common::Failure system_failure(const char* what) { return {std::string(what) + ": " + std::strerror(errno)}; }

std::optional<std::string> find_file_ignoring_case(const std::string& path) {
    // An exact spelling wins even when other files differ from it only in case.
    if (file_exists(path)) return path;
    auto [folder, name] = split_folder(path);
    std::optional<std::string> found;
    int matches = 0;
    // Named captures: a structured binding cannot be captured by every compiler.
    for_each_ordinary_file(folder, [&, &folder = folder, &name = name](const std::string& candidate) {
        if (equal_ignoring_case(candidate, name)) {
            ++matches;
            found = join(folder, candidate, path);
        }
    });
    // Two candidates are as bad as none: asked for data.txt with DATA.TXT and Data.txt present, it
    // returns nothing rather than pick one by folder order.
    if (matches != 1) return std::nullopt;
    return found;
}

common::Result<std::string> read_file_start(const std::string& path, std::size_t at_most) {
    const std::optional<std::string> found = find_file_ignoring_case(path);
    if (!found) return common::Failure{"no such file"};
    const int fd = ::open(found->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return system_failure("cannot open");
    std::string text;
    char buffer[1 << 16];
    while (text.size() < at_most) {
        // A short read just leads to another round. With at_most 100000, full reads ask for 65536
        // and then 34464 bytes, so the limit is never passed.
        const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, at_most - text.size()));
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            // The message is built before the descriptor is closed, since close may overwrite
            // errno.
            const common::Failure failure = system_failure("cannot read");
            ::close(fd);
            return failure;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

common::Result<std::string> read_file(const std::string& path) {
    return read_file_start(path, std::numeric_limits<std::size_t>::max());
}

// Device and inode together name the file itself, so different spellings, symbolic links and hard
// links to one file compare equal.
std::optional<FileIdentity> identity_of(const std::string& path) {
    const std::optional<std::string> found = find_file_ignoring_case(path);
    struct stat info {};
    if (!found || ::stat(found->c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

std::optional<unsigned long long> size_of_file(const std::string& path) {
    const std::optional<std::string> found = find_file_ignoring_case(path);
    struct stat info {};
    if (!found || ::stat(found->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<unsigned long long>(info.st_size);
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
    // Iterative match with backtracking to the last "*".
    std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || upper(pattern[p]) == upper(name[n]))) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last star swallows one more character and matching restarts behind
            // it. For *.TXT against a.b.txt, the first dot matches but b does not fit T, so resume
            // moves on until the second dot, where the rest fits.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up, so any pattern left besides stars means no match; *.* therefore needs a
    // dot in the name.
    return p == pattern.size();
}

// Returns names without their folder, ordered by upper-case form.
std::vector<std::string> list_matching_files(const std::string& pattern) {
    auto [folder, name_pattern] = split_folder(pattern);
    std::map<std::string, std::string> by_upper_name;  // sorted, one entry per name
    for_each_ordinary_file(folder, [&, &name_pattern = name_pattern](const std::string& name) {
        if (!wildcard_match(name_pattern, name)) return;
        const std::string key = upper_string(name);
        auto [it, inserted] = by_upper_name.emplace(key, name);
        // Spellings that differ only in case share one entry; without an all-upper-case one, the
        // first the folder walk met stays.
        if (!inserted && name == key) it->second = name;  // prefer the upper-case spelling
    });
    std::vector<std::string> names;
    names.reserve(by_upper_name.size());
    for (auto& [key, name] : by_upper_name) names.push_back(name);
    return names;
}

}  // namespace platform
