// The square wave the SDL speaker plays, made sample by sample: the program's
// thread starts and silences tones, the audio thread asks for the samples.
//
// The sound is on while a tone is on and while sound is owed: each tone started
// owes shortest_tone_ms (speaker.h), so a tone silenced before the audio thread
// has played any of it is still heard whole, and n tones silenced at once sound
// n times as long, in a row. What is owed is held to at most most_owed_ms, so that
// the clicks of a long burst of keys end soon after its last picture.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>

namespace platform {

inline constexpr int most_owed_ms = 150;

class ToneSamples {
public:
    ToneSamples(int sample_rate, std::int16_t amplitude);

    // The program's thread.
    void tone(int frequency_hz);  // a frequency of 0 or below is silence
    void silence();

    // The audio thread: the next samples of the sound.
    void fill(std::span<std::int16_t> samples);

private:
    const int sample_rate_;
    const std::int16_t amplitude_;
    const long shortest_samples_;
    const long most_owed_samples_;

    std::atomic<int> frequency_{0};       // the tone sounding until silenced, 0 for none
    std::atomic<int> last_frequency_{0};  // the latest tone started, for the sound it owes
    std::atomic<std::uint32_t> started_{0};

    // Touched only by the audio thread.
    std::uint32_t started_heard_ = 0;  // tones whose owed sound is counted in owed_
    long owed_ = 0;                    // samples still owed to tones silenced early
    double phase_ = 0.0;               // in periods
};

}  // namespace platform
