#include "platform/graphics/sdl_speaker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// SDL's audio driver is chosen by name; "dummy" consumes samples without a device,
// and an unknown name finds no device at all.
class SpeakerWithDriver : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", GetParam(), 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_P(SpeakerWithDriver, ClicksAndFallsSilentWithoutTrouble) {
    platform::SdlSpeaker speaker;
    speaker.tone(100);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    speaker.silence();
    speaker.tone(-3);
    speaker.silence();
    if (std::string(GetParam()) == "no-such-driver") {
        EXPECT_FALSE(speaker.has_audio());
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, SpeakerWithDriver, ::testing::Values("dummy", "no-such-driver"));

TEST(RecordingSpeaker, RemembersTonesAndSilences) {
    platform::RecordingSpeaker speaker;
    speaker.tone(100);
    speaker.silence();
    EXPECT_EQ(speaker.events(), (std::vector<int>{100, 0}));
}

}  // namespace
