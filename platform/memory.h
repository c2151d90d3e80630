// Free memory as the system reports it: the memory available for new allocations
// without swapping (MemAvailable of /proc/meminfo on Linux), in bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The MemAvailable line of a /proc/meminfo text ("MemAvailable:   123456 kB"),
// in bytes; nothing when the text has no such line or its number is unreadable.
std::optional<std::uint64_t> parse_mem_available(std::string_view meminfo);

// The available memory in bytes: MemAvailable when the system has it, else the
// free physical pages; 0 when neither can be read.
std::uint64_t available_memory_bytes();

}  // namespace platform
