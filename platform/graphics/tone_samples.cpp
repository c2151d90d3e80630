/*
 * Generates a square wave from atomics that one thread writes and fill reads on another. Each fill
 * turns the starts counted since the previous call into owed samples, then reads the frequency
 * once for the whole buffer. Owed samples are paid off while a tone sounds as well as after it is
 * silenced.
 */
#include "platform/graphics/tone_samples.h"

#include <algorithm>

#include "platform/speaker.h"

namespace platform {

ToneSamples::ToneSamples(int sample_rate, std::int16_t amplitude)
    : sample_rate_(sample_rate),
      amplitude_(amplitude),
      shortest_samples_(static_cast<long>(sample_rate) * shortest_tone_ms / 1000),
      most_owed_samples_(static_cast<long>(sample_rate) * most_owed_ms / 1000) {}

void ToneSamples::tone(int frequency_hz) {
    if (frequency_hz <= 0) {
        silence();
        return;
    }
    last_frequency_.store(frequency_hz, std::memory_order_relaxed);
    frequency_.store(frequency_hz, std::memory_order_relaxed);
    // Released after the frequency, so that the audio thread seeing the start sees it.
    started_.fetch_add(1, std::memory_order_release);
}

void ToneSamples::silence() { frequency_.store(0, std::memory_order_relaxed); }

void ToneSamples::fill(std::span<std::int16_t> samples) {
    const std::uint32_t started = started_.load(std::memory_order_acquire);
    // Unsigned subtraction stays right when the counter wraps: 2 - 4294967295 gives 3 new starts.
    const long newly_started = static_cast<long>(started - started_heard_);
    started_heard_ = started;
    owed_ = std::min(owed_ + newly_started * shortest_samples_, std::max(most_owed_samples_, shortest_samples_));
    const int sounding = frequency_.load(std::memory_order_relaxed);
    const int frequency = sounding > 0 ? sounding : last_frequency_.load(std::memory_order_relaxed);
    const double step = static_cast<double>(frequency) / sample_rate_;
    for (std::int16_t& sample : samples) {
        if (sounding <= 0 && owed_ == 0) {
            sample = 0;
            phase_ = 0.0;
            continue;
        }
        if (owed_ > 0) --owed_;
        sample = phase_ < 0.5 ? amplitude_ : static_cast<std::int16_t>(-amplitude_);
        phase_ += step;
        // Dropping only the whole periods keeps the fraction, so the pitch does not drift: 1.05
        // becomes 0.05.
        if (phase_ >= 1.0) phase_ -= static_cast<int>(phase_);
    }
}

}  // namespace platform
