/*
 * Scans the text of /proc/meminfo line by line for one entry, and turns to sysconf page counts
 * when that yields no number.
 */
#include "platform/memory.h"

#include <limits>
#include <string>

#include <unistd.h>

#include "platform/files.h"

namespace platform {

std::optional<std::uint64_t> parse_mem_available(std::string_view meminfo) {
    constexpr std::string_view key = "MemAvailable:";
    std::size_t at = 0;
    while (at < meminfo.size()) {
        std::size_t end = meminfo.find('\n', at);
        if (end == std::string_view::npos) end = meminfo.size();
        const std::string_view line = meminfo.substr(at, end - at);
        // Moved on before the continue below, so a line that does not match cannot stall the loop.
        at = end + 1;
        if (line.substr(0, key.size()) != key) continue;

        std::size_t i = key.size();
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::uint64_t kilobytes = 0;
        std::size_t digits = 0;
        constexpr std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() / 1024;
        while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
            const auto digit = static_cast<std::uint64_t>(line[i] - '0');
            // The limit is already divided by 1024, so the final multiplication fits too. With
            // limit 18014398509481983, the value 1801439850948198 may take a last digit of 3 but
            // not 4.
            if (kilobytes > (limit - digit) / 10) return std::nullopt;  // would overflow
            kilobytes = kilobytes * 10 + digit;
            ++i, ++digits;
        }
        if (digits == 0) return std::nullopt;
        return kilobytes * 1024;  // the kernel's "kB" are KiB
    }
    return std::nullopt;
}

std::uint64_t available_memory_bytes() {
    if (const common::Result<std::string> text = read_file("/proc/meminfo")) {
        if (auto bytes = parse_mem_available(*text)) return *bytes;
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long page_size = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 on failure, which the unsigned casts would turn into a huge size.
    if (pages <= 0 || page_size <= 0) return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

}  // namespace platform
