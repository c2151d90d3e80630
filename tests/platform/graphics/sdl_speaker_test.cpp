#include "platform/graphics/sdl_speaker.h"

#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// SDL's audio driver is chosen by name; "dummy" opens a device that consumes the
// samples without sound hardware, and an unknown name finds no device at all, which
// leaves the speaker silent without failing.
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
    EXPECT_EQ(speaker.has_audio(), std::string(GetParam()) == "dummy");
}

INSTANTIATE_TEST_SUITE_P(Drivers, SpeakerWithDriver, ::testing::Values("dummy", "no-such-driver"));

TEST(RecordingSpeaker, RemembersTonesSilencesAndDelaysInOneLog) {
    platform::RecordingSpeaker alone;
    alone.tone(100);
    alone.silence();
    EXPECT_EQ(alone.events(), (std::vector<std::string>{"tone 100", "silence"}));

    std::vector<std::string> log;
    platform::RecordingSpeaker speaker(log);
    platform::RecordingClock clock(log);
    int tones_heard = 0;
    speaker.on_tone = [&] { ++tones_heard; };
    speaker.tone(100);
    clock.delay_ms(10);
    speaker.silence();
    clock.delay_ms(150);
    EXPECT_EQ(log, (std::vector<std::string>{"tone 100", "delay 10", "silence", "delay 150"}));
    EXPECT_EQ(tones_heard, 1);
    EXPECT_EQ(clock.ticks(), static_cast<int>(0.16 * platform::ticks_per_second));
}

}  // namespace
