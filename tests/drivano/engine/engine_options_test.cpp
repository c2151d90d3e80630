// The thread count from DRIVANO_THREADS: unset or empty means every core, a whole
// number from 1 to 256 is taken as it is, anything else is refused.
#include "drivano/engine/engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace drivano {
namespace {

TEST(ThreadCount, ValuesOfTheEnvironmentVariable) {
    struct Case {
        const char* value;
        std::optional<unsigned> threads;
    } cases[] = {
        {nullptr, 12u}, {"", 12u},      {"1", 1u},           {"2", 2u},          {"15", 15u},
        {"256", 256u},  {"0", {}},      {"257", {}},         {"-3", {}},         {"four", {}},
        {"4x", {}},     {" 4", {}},     {"4 ", {}},          {"+4", {}},         {"1e2", {}},
        {"99999999999999999999", {}},
    };
    for (const Case& c : cases) {
        const common::Result<unsigned> threads = parse_thread_count(c.value, 12);
        EXPECT_EQ(threads ? std::optional<unsigned>(*threads) : std::nullopt, c.threads)
            << (c.value ? c.value : "(unset)");
    }
    // A system that cannot tell its cores still gets one thread.
    EXPECT_EQ(*parse_thread_count(nullptr, 0), 1u);
}

TEST(ThreadCount, TheEnvironmentGivesTheCountOrItsRefusal) {
    setenv("DRIVANO_THREADS", "lots", 1);
    EXPECT_EQ(engine_options_from_environment().message(), "DRIVANO_THREADS MUST BE A WHOLE NUMBER FROM 1 TO 256: lots");
    setenv("DRIVANO_THREADS", "3", 1);
    const common::Result<EngineOptions> three = engine_options_from_environment();
    unsetenv("DRIVANO_THREADS");
    ASSERT_TRUE(three) << three.message();
    EXPECT_EQ(three->threads, 3u);
}

}  // namespace
}  // namespace drivano
