#include "platform/graphics/tone_samples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/speaker.h"

namespace {

constexpr int rate = 22050;
constexpr std::int16_t amplitude = 2500;
constexpr int shortest = rate * platform::shortest_tone_ms / 1000;  // 220 samples
constexpr int most_owed = rate * platform::most_owed_ms / 1000;

// The lengths of the runs of sound and of silence in `samples`, starting with sound
// (a first run of 0 when it starts silent).
std::vector<int> sound_and_silence_runs(const std::vector<std::int16_t>& samples) {
    std::vector<int> runs{0};
    bool sounding = true;
    for (std::int16_t sample : samples) {
        if ((sample != 0) != sounding) {
            sounding = !sounding;
            runs.push_back(0);
        }
        ++runs.back();
    }
    return runs;
}

// What the speaker is asked between two fills of the audio thread, in the order
// the fills come.
struct Fill {
    std::function<void(platform::ToneSamples&)> asked;
    int samples;
};

std::vector<std::int16_t> play(const std::vector<Fill>& fills) {
    platform::ToneSamples sound(rate, amplitude);
    std::vector<std::int16_t> out;
    for (const Fill& fill : fills) {
        fill.asked(sound);
        std::vector<std::int16_t> samples(static_cast<std::size_t>(fill.samples), 1);
        sound.fill(samples);
        out.insert(out.end(), samples.begin(), samples.end());
    }
    return out;
}

const auto nothing = [](platform::ToneSamples&) {};
const auto click = [](platform::ToneSamples& s) {
    s.tone(100);
    s.silence();
};
auto clicks(int n) {
    return [n](platform::ToneSamples& s) {
        for (int i = 0; i < n; ++i) click(s);
    };
}

// Keys typed ahead silence their clicks at once: each is still heard whole, one
// after the other, and a held tone sounds until silenced.
TEST(ToneSamples, EveryToneSoundsItsShortestLengthEvenWhenSilencedAtOnce) {
    struct Case {
        const char* what;
        std::vector<Fill> fills;
        std::vector<int> runs;  // sound, silence, sound, ...
    };
    const Case cases[] = {
        {"nothing asked", {{nothing, 512}}, {0, 512}},
        {"a click silenced at once", {{click, 512}}, {shortest, 512 - shortest}},
        {"three clicks silenced at once", {{clicks(3), 1024}}, {3 * shortest, 1024 - 3 * shortest}},
        {"clicks owed across two fills", {{clicks(2), 256}, {nothing, 512}}, {2 * shortest, 768 - 2 * shortest}},
        {"a click in each of two fills",
         {{click, 256}, {click, 256}},
         {shortest, 256 - shortest, shortest, 256 - shortest}},
        {"a tone held over two fills", {{[](auto& s) { s.tone(100); }, 256}, {nothing, 256}, {[](auto& s) { s.silence(); }, 256}},
         {512, 256}},
        {"a burst too long to owe whole", {{clicks(40), most_owed + 500}}, {most_owed, 500}},
        {"no tone below 1 Hz", {{[](auto& s) { s.tone(0); s.tone(-3); }, 256}}, {0, 256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sound_and_silence_runs(play(c.fills)), c.runs);
    }
}

TEST(ToneSamples, IsASquareWaveOfTheFrequencyAsked) {
    const std::vector<std::int16_t> samples = play({{[](auto& s) { s.tone(100); }, rate / 50}});
    // 100 Hz at 22050 samples a second: 220.5 samples a period, the first half high.
    int high = 0;
    for (int i = 0; i < 221; ++i) high += samples[i] == amplitude;
    EXPECT_EQ(high, 111);
    for (std::int16_t sample : samples) EXPECT_TRUE(sample == amplitude || sample == -amplitude);
    EXPECT_EQ(samples[0], amplitude);
    EXPECT_EQ(samples[221], amplitude) << "the second period starts high";
}

}  // namespace
