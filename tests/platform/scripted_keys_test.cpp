#include "platform/keyboard.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptedKeys, GivesItsKeysInOrderAsUnsignedCharacters) {
    platform::ScriptedKeys keys("aX\r");
    keys.push_key(platform::key_escape);
    keys.push("\xE5");
    EXPECT_EQ(keys.remaining(), 5u);
    EXPECT_TRUE(keys.key_waiting());
    EXPECT_EQ(keys.read_key(), 'a');
    EXPECT_EQ(keys.read_key(), 'X');
    EXPECT_EQ(keys.read_key(), 13);
    EXPECT_EQ(keys.read_key(), 27);
    EXPECT_EQ(keys.read_key(), 0xE5);
    EXPECT_FALSE(keys.key_waiting());
    EXPECT_EQ(keys.polls(), 2u);
}

TEST(ScriptedKeys, ReadingPastTheEndFailsInsteadOfBlocking) {
    platform::ScriptedKeys keys("q");
    keys.read_key();
    EXPECT_THROW(keys.read_key(), platform::ScriptedKeysExhausted);

    int handler_calls = 0;
    keys.set_on_exhausted([&] { ++handler_calls; });
    EXPECT_THROW(keys.read_key(), platform::ScriptedKeysExhausted);
    EXPECT_EQ(handler_calls, 1);
}

TEST(NoKeys, NeverHasAKey) {
    platform::NoKeys keys;
    EXPECT_FALSE(keys.key_waiting());
    EXPECT_DEATH(keys.read_key(), "without a keyboard");
}

}  // namespace
