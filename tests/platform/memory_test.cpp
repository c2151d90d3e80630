// Reading the available memory from the kernel's /proc/meminfo text.
#include <gtest/gtest.h>

#include "platform/memory.h"

namespace {

// The kernel gives kB, so the expected count is multiplied by 1024: 8000000 kB is 8192000000
// bytes. That no longer fits 32 bits, hence the ull.
TEST(MemAvailable, ParsedFromTheMeminfoText) {
    const char* meminfo =
        "MemTotal:       16309864 kB\n"
        "MemFree:         1234567 kB\n"
        "MemAvailable:    8000000 kB\n"
        "Buffers:          123456 kB\n";
    EXPECT_EQ(platform::parse_mem_available(meminfo), 8000000ull * 1024);
}

TEST(MemAvailable, MissingOrUnreadableGivesNothing) {
    // Each text breaks one condition: the line is absent, has no number, has a word for a number,
    // overflows, or has a name that merely ends in MemAvailable.
    const char* cases[] = {
        "",
        "MemTotal: 100 kB\nMemFree: 50 kB\n",
        "MemAvailable:\n",
        "MemAvailable:   abc kB\n",
        "MemAvailable: 99999999999999999999999 kB\n",  // no 64-bit count of bytes
        "XMemAvailable: 5 kB\n",
    };
    for (const char* text : cases) EXPECT_FALSE(platform::parse_mem_available(text)) << text;
}

TEST(MemAvailable, LastLineWithoutLineEnd) {
    // A tab separates as well as spaces do, and the text may end without a newline.
    EXPECT_EQ(platform::parse_mem_available("MemFree: 1 kB\nMemAvailable:\t42 kB"), 42u * 1024);
}

TEST(MemAvailable, TheSystemReportsSome) { EXPECT_GT(platform::available_memory_bytes(), 0u); }

}  // namespace
