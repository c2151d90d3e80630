// Files on a modern, case-sensitive file system: every file either program reads
// or writes goes through here.
//
// - Names are upper case in the programs. A name that does not exist as given is
//   looked up case-insensitively in its folder and used when exactly one file matches.
// - A file is read whole into memory, after the same lookup; the readers parse the
//   text, never an open stream.
// - A file is replaced by writing a hidden temporary file in the same folder and
//   renaming it over the old one, so a failed write leaves the old file as it was.
//   No command interpreter is ever involved (replace_files.cpp).
// - Wildcard listings ("*" and "?", case-insensitive like the old system) give
//   ordinary files only, sorted by name, a name present in two cases once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace platform {

// The path of the file to open for `path`: itself when it exists, else the one file
// of its folder whose name equals it ignoring case; nothing when none or several do.
std::optional<std::string> find_file_ignoring_case(const std::string& path);

// The whole content of the file `path` names, found as find_file_ignoring_case
// finds it. The failure says why in a few words ("no such file", or the system's
// reason); callers put their own message around the name.
common::Result<std::string> read_file(const std::string& path);

// The first `at_most` bytes of the file (all of it when it is shorter), found and
// failing as read_file: for a header that decides how much of the rest to accept.
common::Result<std::string> read_file_start(const std::string& path, std::size_t at_most);

// Writes `contents` as the new content of `path` through a temporary file and a
// rename. On failure leaves any old file untouched, removes the temporary file and
// says why, naming the file: "NAME (cannot write: No space left on device)".
common::Result<void> replace_file(const std::string& path, std::string_view contents);

// One file of a set replaced together.
struct FileReplacement {
    std::string path;
    std::string_view contents;
};

// Replaces several files as one: every temporary file is written completely
// before the first rename, so a failed write replaces none of them. The failure
// names the file: "NAME (the reason)".
common::Result<void> replace_files(const std::vector<FileReplacement>& files);

// The temporary files of the safe writer:
// - created exclusively (never through an existing file or a symbolic link), with a
//   fresh random name ".NAME.<16 hex digits>.tmp" beside NAME, hidden and ending in
//   letters so that it never looks like a result file "root.Xnn";
// - removed by remove_own_temporaries when a signal ends the program;
// - left-overs older than a day (a run killed outright) are removed from a folder
//   the first time the process replaces a file there.
bool is_temporary_name(std::string_view name);

// A fresh temporary name for `path`: in the same folder, different at every call.
std::string temporary_name_for(const std::string& path);

// Removes the temporary files this process has open right now. Async-signal-safe:
// the fatal-signal handler calls it.
void remove_own_temporaries();

// Temporary files older than this are left-overs of a process that was killed.
inline constexpr long stale_temporary_age_seconds = 24L * 60 * 60;

// Removes the safe writer's temporary files older than `age_seconds` from `folder`
// ("" for the current folder).
void remove_stale_temporaries(const std::string& folder, long age_seconds = stale_temporary_age_seconds);

// The identity (device and inode) of the file a path leads to, after the
// case-insensitive lookup; nothing when there is none.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> identity_of(const std::string& path);

// The size in bytes of the file `path` names (after the lookup); nothing when there is none.
std::optional<unsigned long long> size_of_file(const std::string& path);

// Names (without folder) of the ordinary files in the folder of `pattern` whose
// names match its last component, ignoring case; sorted by upper-cased name; when a
// name exists in two cases, the upper-case spelling (or else the first) is kept.
std::vector<std::string> list_matching_files(const std::string& pattern);

// Case-insensitive wildcard match of a whole name: "*" any run, "?" one character.
bool wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace platform
