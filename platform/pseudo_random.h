// The platform's pseudo-random integer generator: 15-bit values (0 .. 32767)
// from a 16-bit seed.
//
// The recurrence is the classic linear congruential generator of the C standard's
// sample implementation of rand(), kept here so that every build and every
// machine gives the same sequence for the same seed:
//   state = state * 1103515245 + 12345   (mod 2^32)
//   value = (state / 65536) mod 32768
// Only the workbench's random sources use it; nothing else draws from it.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int pseudo_random_max = 32767;

class PseudoRandom {
public:
    void seed(std::uint16_t seed) { state_ = seed; }
    int next() {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t state_ = 1;  // the C library's state before any seeding
};

}  // namespace platform
