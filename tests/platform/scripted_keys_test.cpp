/*
 * Checks the scripted keyboard that stands in for a person typing. Keys and probes are queued in
 * one script; each read_key takes the next key, running the probes queued before it, and throws
 * once no key is left. The keyboard that has no keys at all ends the process instead.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/probed_keys.h"

namespace {

TEST(ScriptedKeys, GivesItsKeysInOrderAsUnsignedCharacters) {
    test_support::ProbedKeys keys;
    keys.push("aX\r");
    keys.push_key(platform::key_escape);
    // Where char is signed this byte is negative, yet it must be read as 0xE5 (229), not -27.
    keys.push("\xE5");
    EXPECT_EQ(keys.remaining(), 5u);
    EXPECT_TRUE(keys.key_waiting());
    EXPECT_EQ(keys.read_key(), 'a');
    EXPECT_EQ(keys.read_key(), 'X');
    EXPECT_EQ(keys.read_key(), 13);
    EXPECT_EQ(keys.read_key(), 27);
    EXPECT_EQ(keys.read_key(), 0xE5);
    EXPECT_FALSE(keys.key_waiting());
    EXPECT_EQ(keys.keys_read(), 5);
}

TEST(ScriptedKeys, ProbesRunWhenTheKeyAfterThemIsAskedFor) {
    test_support::ProbedKeys keys;
    std::vector<std::string> seen;
    keys.push("a");
    keys.probe([&] { seen.push_back("probe"); });
    keys.push("b");
    keys.on_wait = [&](int keys_read) { seen.push_back("wait " + std::to_string(keys_read)); };
    EXPECT_EQ(keys.read_key(), 'a');
    EXPECT_FALSE(keys.finished());
    EXPECT_EQ(keys.read_key(), 'b');
    EXPECT_TRUE(keys.finished());
    // The second read runs the probe first, then on_wait with the one key read so far.
    EXPECT_EQ(seen, (std::vector<std::string>{"wait 0", "probe", "wait 1"}));
}

TEST(ScriptedKeys, ReadingPastTheEndFailsInsteadOfBlocking) {
    test_support::ProbedKeys keys;
    keys.push("q");
    keys.read_key();
    EXPECT_THROW(keys.read_key(), platform::ScriptedKeysExhausted);
    bool probed = false;
    // With no key behind it, the probe runs during the failing read, before the throw.
    keys.probe([&] { probed = true; });
    EXPECT_THROW(keys.read_key(), platform::ScriptedKeysExhausted);
    EXPECT_TRUE(probed) << "a probe at the end of the script still runs";
}

TEST(NoKeys, NeverHasAKey) {
    platform::NoKeys keys;
    EXPECT_FALSE(keys.key_waiting());
    EXPECT_DEATH(keys.read_key(), "without a keyboard");
}

}  // namespace
