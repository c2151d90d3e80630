// The safe writer: files are replaced through exclusively created temporary files
// with random names and a rename, several files as one set.
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/files_internal.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view temporary_suffix = ".tmp";
constexpr int random_digits = 16;

// The temporary files this process has created and not yet renamed or removed,
// kept where a signal handler can read them: fixed buffers, claimed and released
// through atomics, never allocated.
struct OwnTemporary {
    std::atomic<int> state{0};  // 0 free, 1 being filled, 2 holds a name to remove
    char path[PATH_MAX] = {};
};
constexpr int own_temporary_slots = 16;
OwnTemporary own_temporaries[own_temporary_slots];

// Claims a slot and records `path` in it; -1 when the path does not fit or every
// slot is taken.
int remember_temporary(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    for (int k = 0; k < own_temporary_slots; ++k) {
        int expected = 0;
        if (!own_temporaries[k].state.compare_exchange_strong(expected, 1)) continue;
        std::memcpy(own_temporaries[k].path, path.c_str(), path.size() + 1);
        own_temporaries[k].state.store(2);
        return k;
    }
    return -1;
}

void forget_temporary(int slot) {
    if (slot >= 0) own_temporaries[slot].state.store(0);
}

std::uint64_t random_bits() {
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) == static_cast<ssize_t>(sizeof bits)) return bits;
    // No random source: the process, the time and a counter still differ between runs.
    static std::atomic<std::uint64_t> counter{0};
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(::getpid()) << 40) ^ now ^ (++counter * 0x9E3779B97F4A7C15ull);
}

bool is_lower_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

bool write_all(int fd, std::string_view contents) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Each folder is cleaned of stale temporary files once per process.
void clean_folder_once(const fs::path& folder) {
    static std::mutex guard;
    static std::set<std::string> cleaned;
    std::error_code ec;
    const fs::path key = fs::absolute(folder, ec);
    std::lock_guard<std::mutex> lock(guard);
    if (!cleaned.insert(ec ? folder.string() : key.string()).second) return;
    remove_stale_temporaries(folder.string());
}

// One temporary file written completely and closed, not yet renamed.
struct WrittenTemporary {
    std::string temporary;
    int slot = -1;
};

void discard(WrittenTemporary& written) {
    ::unlink(written.temporary.c_str());
    forget_temporary(written.slot);
}

// Creates a fresh temporary beside `path` and writes `contents` into it.
common::Result<WrittenTemporary> write_temporary(const std::string& path, std::string_view contents) {
    clean_folder_once(split_folder(path).first);
    WrittenTemporary written;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        written.temporary = temporary_name_for(path);
        written.slot = remember_temporary(written.temporary);
        if (written.slot < 0) return common::Failure{"cannot create: too many files at once"};
        fd = ::open(written.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            const int saved = errno;
            forget_temporary(written.slot);  // the name is someone else's or was never made
            errno = saved;
            if (saved != EEXIST) break;
        }
    }
    if (fd < 0) return system_failure("cannot create");
    if (!write_all(fd, contents) || ::fsync(fd) != 0) {
        const common::Failure failure = system_failure("cannot write");
        ::close(fd);
        discard(written);
        return failure;
    }
    if (::close(fd) != 0) {
        const common::Failure failure = system_failure("cannot write");
        discard(written);
        return failure;
    }
    return written;
}

}  // namespace

bool is_temporary_name(std::string_view name) {
    // "." NAME "." 16 hex digits ".tmp", NAME not empty.
    const std::size_t tail = 1 + random_digits + temporary_suffix.size();
    if (name.size() < 2 + tail || name.front() != '.') return false;
    if (name.substr(name.size() - temporary_suffix.size()) != temporary_suffix) return false;
    const std::string_view random = name.substr(name.size() - tail + 1, random_digits);
    if (name[name.size() - tail] != '.') return false;
    for (const char c : random) {
        if (!is_lower_hex(c)) return false;
    }
    return true;
}

std::string temporary_name_for(const std::string& path) {
    auto [folder, name] = split_folder(path);
    static const char digits[] = "0123456789abcdef";
    std::uint64_t bits = random_bits();
    std::string random(random_digits, '0');
    for (char& c : random) {
        c = digits[bits & 0xF];
        bits >>= 4;
    }
    return join(folder, "." + name + "." + random + std::string(temporary_suffix), path);
}

void remove_own_temporaries() {
    for (OwnTemporary& own : own_temporaries) {
        if (own.state.load() == 2) ::unlink(own.path);
    }
}

void remove_stale_temporaries(const std::string& folder, long age_seconds) {
    const std::time_t now = std::time(nullptr);
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? std::string(".") : folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!is_temporary_name(name)) continue;
        struct stat info {};
        // Only ordinary files are removed; a link of that name is left alone.
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (now - info.st_mtime > age_seconds) ::unlink(it->path().c_str());
    }
}

common::Result<void> replace_files(const std::vector<FileReplacement>& files) {
    std::vector<WrittenTemporary> written;
    written.reserve(files.size());
    for (const FileReplacement& file : files) {
        common::Result<WrittenTemporary> one = write_temporary(file.path, file.contents);
        if (!one) {
            for (WrittenTemporary& earlier : written) discard(earlier);
            return common::Failure{file.path + " (" + one.message() + ")"};
        }
        written.push_back(std::move(*one));
    }
    // A folder in a file's place would refuse its rename: found before any rename,
    // so that no file of the set is replaced without the others.
    for (const FileReplacement& file : files) {
        struct stat info {};
        if (::lstat(file.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            for (WrittenTemporary& each : written) discard(each);
            return common::Failure{file.path + " (cannot rename: a folder has its name)"};
        }
    }
    for (std::size_t k = 0; k < files.size(); ++k) {
        if (::rename(written[k].temporary.c_str(), files[k].path.c_str()) != 0) {
            const common::Failure failure = system_failure("cannot rename");
            for (std::size_t rest = k; rest < written.size(); ++rest) discard(written[rest]);
            return common::Failure{files[k].path + " (" + failure.message + ")"};
        }
        forget_temporary(written[k].slot);
    }
    return {};
}

common::Result<void> replace_file(const std::string& path, std::string_view contents) {
    return replace_files({{path, contents}});
}

}  // namespace platform
