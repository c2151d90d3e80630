// The pause after each status message from DRIVANO_MESSAGE_PAUSE: unset or empty
// is 1.5 seconds, a plain number of seconds from 0 to 10 is taken, anything else
// is refused.
#include "drivano/status/message_pause.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace drivano {
namespace {

TEST(MessagePause, ValuesOfTheEnvironmentVariable) {
    struct Case {
        // A null pointer stands for a variable that is not set, which must give the same default
        // as an empty one.
        const char* value;
        // Left empty where the text must be refused.
        std::optional<int> milliseconds;
    } cases[] = {
        {nullptr, 1500}, {"", 1500},    {"0", 0},         {"1.5", 1500},  {"0.25", 250},  {"10", 10000},
        {"10.0", 10000}, {".5", 500},   {"3.", 3000},     {"10.001", {}}, {"11", {}},     {"-1", {}},
        {"-0", {}},      {"+1", {}},    {"1e1", {}},      {"inf", {}},    {"nan", {}},    {"one", {}},
        {" 1", {}},      {"1 ", {}},    {"1,5", {}},      {"1s", {}},
    };
    for (const Case& c : cases) {
        const common::Result<int> pause = parse_message_pause(c.value);
        // The result is turned into an optional so one comparison covers value and refusal. A null
        // text is replaced because streaming a null char pointer is undefined.
        EXPECT_EQ(pause ? std::optional<int>(*pause) : std::nullopt, c.milliseconds) << (c.value ? c.value : "(unset)");
    }
    // The refusal quotes the rejected text at its end.
    EXPECT_EQ(parse_message_pause("soon").message(), "DRIVANO_MESSAGE_PAUSE MUST BE A NUMBER OF SECONDS FROM 0 TO 10: soon");
}

TEST(MessagePause, TheEnvironmentGivesThePauseOrItsRefusal) {
    setenv("DRIVANO_MESSAGE_PAUSE", "soon", 1);
    EXPECT_EQ(message_pause_from_environment().message(),
              "DRIVANO_MESSAGE_PAUSE MUST BE A NUMBER OF SECONDS FROM 0 TO 10: soon");
    setenv("DRIVANO_MESSAGE_PAUSE", "0.25", 1);
    const common::Result<int> pause = message_pause_from_environment();
    // Removed before the assertion, which leaves the function on failure and would let the
    // variable reach later tests.
    unsetenv("DRIVANO_MESSAGE_PAUSE");
    // The value may be read only after success, so this must stop the test.
    ASSERT_TRUE(pause) << pause.message();
    EXPECT_EQ(*pause, 250);
}

}  // namespace
}  // namespace drivano
